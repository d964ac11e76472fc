#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "numeric/decimal_digits.h"

namespace zembriol {

// A number exactly as a number field reads it, before any rounding: its
// magnitude is `digits` times 10 to the power `scale`.
struct ExactNumber {
    bool negative { false };  // false for zero
    std::string digits;  // ASCII digits without leading zeros; empty for zero
    std::int64_t scale { 0 };

    bool is_zero() const { return digits.empty(); }
    bool operator==(ExactNumber const&) const = default;
};

// a - b, exactly.
ExactNumber exact_difference(ExactNumber const& a, ExactNumber const& b);

// The quotient's first 16 significant digits, cut off rather than rounded
// (so that rounding it to any fewer digits, as a picture does, is the
// rounding of the exact quotient); nullopt for a zero divisor or a quotient
// too small or too large to have a decimal exponent.
std::optional<DecimalDigits> exact_quotient(ExactNumber const& dividend, ExactNumber const& divisor);

// The three formulas in exact rational arithmetic on the values as typed.
std::optional<DecimalDigits> exact_tensile_strength(ExactNumber const& breaking_load, ExactNumber const& surface_area);
std::optional<DecimalDigits> exact_elongation(ExactNumber const& original_length, ExactNumber const& final_length);
std::optional<DecimalDigits> exact_reduction(ExactNumber const& original_area, ExactNumber const& final_area);

}
