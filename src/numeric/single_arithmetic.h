#pragma once

#include <source_location>

#include "numeric/single.h"
#include "runtime/machine.h"

namespace zembriol {

// The three formulas, each one statement: the operands widen to the
// extended format, every step rounds to a 64-bit significand, and the
// result is stored as a Single. A zero divisor or an overflow raises the
// RunTimeError of its fault, located at the caller.
Single tensile_strength_formula(FloatingPointUnit unit, Single breaking_load, Single surface_area,
    std::source_location where = std::source_location::current());
Single elongation_formula(FloatingPointUnit unit, Single original_length, Single final_length,
    std::source_location where = std::source_location::current());
Single reduction_formula(FloatingPointUnit unit, Single original_area, Single final_area,
    std::source_location where = std::source_location::current());

}
