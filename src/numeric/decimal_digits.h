#pragma once

#include <cstdint>
#include <string>

#include "ground/single.h"

namespace zembriol {

// A value as 0.d1d2...dn times 10 to the power decimal_exponent: 52000 is
// "52" and 5, 0.5 is "5" and 0, 0.0004 is "4" and -3, zero is "0" and 0.
struct DecimalDigits {
    bool negative { false };  // below zero; false for zero of either sign
    std::string digits { "0" };  // 1 to 16 ASCII digits, the first non-zero, no trailing zeros
    std::int16_t decimal_exponent { 0 };

    bool is_zero() const { return digits == "0"; }
    bool operator==(DecimalDigits const&) const = default;
};

// The exact binary value of the Single, rounded to 16 significant digits
// with a half rounding up. NaN and the infinities raise error_code::overflow.
DecimalDigits to_decimal_digits(Single value);

// Keeps the first `significant` digits (none when it is 0 or below): only
// the first dropped digit decides, 5 to 9 adding one unit in the last kept
// place. A value that rounds away to nothing is zero, keeping its sign.
DecimalDigits rounded_to(DecimalDigits value, int significant);

}
