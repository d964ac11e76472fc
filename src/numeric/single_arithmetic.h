#pragma once

#include "ground/floating_point_unit.h"
#include "ground/single.h"
#include "ground/source_location.h"

namespace zembriol {

// The unit that carries out a request: the hardware only where long double
// is the extended format (x87), the software emulation otherwise.
FloatingPointUnit available_floating_point_unit(FloatingPointUnit requested);

// The three formulas, each one statement: the operands widen to the
// extended format, every step rounds to a 64-bit significand, and the
// result is stored as a Single. A zero divisor or an overflow raises the
// RunTimeError of its fault, located at the caller.
Single tensile_strength_formula(FloatingPointUnit unit, Single breaking_load, Single surface_area,
    SourceLocation where = SourceLocation::current());
Single elongation_formula(FloatingPointUnit unit, Single original_length, Single final_length,
    SourceLocation where = SourceLocation::current());
Single reduction_formula(
    FloatingPointUnit unit, Single original_area, Single final_area, SourceLocation where = SourceLocation::current());

}
