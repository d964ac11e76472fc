#pragma once

#include <cstdint>

#include "ground/single.h"

namespace zembriol {

// The faults one operation can raise, as the status flags of a
// floating-point unit would record them.
struct ArithmeticFaults {
    bool invalid_operation { false };
    bool division_by_zero { false };
    bool overflow { false };

    bool any() const { return invalid_operation || division_by_zero || overflow; }
};

// A number of the extended format in software: a sign, an exponent and a
// 64-bit significand with an explicit leading bit, rounded to nearest, ties
// to even, after every operation. A finite value is
// significand * 2^(exponent - 63), with the significand's top bit set.
struct Extended {
    enum class Kind : std::uint8_t { zero, finite, infinity, not_a_number };

    Kind kind { Kind::zero };
    bool negative { false };
    std::int32_t exponent { 0 };
    std::uint64_t significand { 0 };

    // The extended format's range of exponents for normal numbers.
    static constexpr std::int32_t max_exponent = 16383;
    static constexpr std::int32_t min_exponent = -16382;
};

// Exact widening of a Single.
Extended widen_single(Single value);

// The operations, each correctly rounded to a 64-bit significand; a fault
// is added to `faults` and the operation gives the value the unit would
// give with that fault masked.
Extended extended_subtract(Extended a, Extended b, ArithmeticFaults& faults);
Extended extended_multiply(Extended a, Extended b, ArithmeticFaults& faults);
Extended extended_divide(Extended a, Extended b, ArithmeticFaults& faults);

// Rounds to a Single (24 bits, ties to even; subnormal or zero below the
// normal range). A result beyond the largest Single, or an infinity, is an
// overflow; a not-a-number is an invalid operation.
Single round_to_single(Extended value, ArithmeticFaults& faults);

}
