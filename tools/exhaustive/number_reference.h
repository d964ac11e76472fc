#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zembriol::exhaustive {

// What the entry statement must make of a typed decimal number: a Single
// (its bits) or a run-time error (its code).
struct NumberOutcome {
    std::uint16_t error { 0 };
    std::uint32_t bits { 0 };
    bool tie { false };  // reference only: the double lay half-way between two Singles
    bool operator==(NumberOutcome const& other) const { return error == other.error && bits == other.bits; }
};

// The rules applied to the text exactly, apart from the parser: its first
// 18 significant digits as an integer D and a power of ten s, the double
// nearest to D * 10^s found by comparing it with the midpoints of doubles in
// integers, that double rounded to a Single by its bits, then the type
// suffix. The text is a decimal number with blanks anywhere in it, an
// optional suffix and nothing else.
NumberOutcome reference_number(std::string_view text);

// The exact decimal digits of significand * 2^exponent and the place of the
// point: the value is 0.digits times 10^point.
struct ExactDecimal {
    std::string digits;
    int point { 0 };
};
ExactDecimal exact_decimal(std::uint64_t significand, int exponent);

}
