#pragma once

#include "ground/failing_step.h"
#include "ground/floating_point_unit.h"
#include "ground/single.h"

namespace zembriol {

// The unit that carries out a request: the hardware only where long double
// is the extended format (x87), the software emulation otherwise.
FloatingPointUnit available_floating_point_unit(FloatingPointUnit requested);

// The steps of the three formulas, as their reports name them.
inline constexpr FailingStep tensile_strength_step { "tensile strength formula" };
inline constexpr FailingStep elongation_step { "elongation formula" };
inline constexpr FailingStep reduction_step { "reduction formula" };

// The three formulas, each one statement: the operands widen to the
// extended format, every step rounds to a 64-bit significand, and the
// result is stored as a Single. A zero divisor or an overflow raises the
// RunTimeError of its fault, located at `where`.
Single tensile_strength_formula(
    FloatingPointUnit unit, Single breaking_load, Single surface_area, FailingStep where = tensile_strength_step);
Single elongation_formula(
    FloatingPointUnit unit, Single original_length, Single final_length, FailingStep where = elongation_step);
Single reduction_formula(
    FloatingPointUnit unit, Single original_area, Single final_area, FailingStep where = reduction_step);

}
