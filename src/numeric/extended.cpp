#include "numeric/extended.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "ground/bit_cast.h"
#include "numeric/extended_wide.h"

namespace zembriol {

namespace {

using Kind = Extended::Kind;

Extended make_zero(bool negative) { return { Kind::zero, negative, 0, 0 }; }

Extended make_infinity(bool negative) { return { Kind::infinity, negative, 0, 0 }; }

Extended make_not_a_number()
{
    // The unit's default not-a-number: negative, quiet.
    return { Kind::not_a_number, true, 0, 0 };
}

Extended invalid_operation(ArithmeticFaults& faults)
{
    faults.invalid_operation = true;
    return make_not_a_number();
}

// Rounds `magnitude` (top bit set; value magnitude * 2^(exponent - 127),
// with `sticky` standing for non-zero bits below it) to a 64-bit
// significand, to nearest, ties to even. Results from Single operands lie
// far inside the exponent range; one beyond it overflows to an infinity,
// one below the normal range is given as zero.
Extended round_to_extended(bool negative, std::int64_t exponent, Wide magnitude, bool sticky, ArithmeticFaults& faults)
{
    std::uint64_t significand = magnitude.high;
    bool const guard = (magnitude.low >> 63) != 0;
    bool const rest = (magnitude.low << 1) != 0 || sticky;
    if (guard && (rest || (significand & 1) != 0)) {
        ++significand;
        if (significand == 0) {
            significand = std::uint64_t { 1 } << 63;
            ++exponent;
        }
    }
    if (exponent > Extended::max_exponent) {
        faults.overflow = true;
        return make_infinity(negative);
    }
    if (exponent < Extended::min_exponent)
        return make_zero(negative);
    return { Kind::finite, negative, static_cast<std::int32_t>(exponent), significand };
}

// Normalises a non-zero magnitude so its top bit is set, then rounds it.
Extended normalise_and_round(
    bool negative, std::int64_t exponent, Wide magnitude, bool sticky, ArithmeticFaults& faults)
{
    unsigned const shift = wide_leading_zeros(magnitude);
    return round_to_extended(negative, exponent - shift, wide_shift_left(magnitude, shift), sticky, faults);
}

// The sum of two finite non-zero numbers.
Extended add_finite(Extended a, Extended b, ArithmeticFaults& faults)
{
    if (a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand))
        std::swap(a, b);
    Wide const larger { a.significand, 0 };
    bool sticky = false;
    auto const distance = static_cast<unsigned>(std::min<std::int64_t>(std::int64_t { a.exponent } - b.exponent, 128));
    Wide const smaller = wide_shift_right({ b.significand, 0 }, distance, sticky);

    if (a.negative == b.negative) {
        bool carry = false;
        Wide sum = wide_add(larger, smaller, carry);
        std::int64_t exponent = a.exponent;
        if (carry) {
            bool lost = false;
            sum = wide_shift_right(sum, 1, lost);
            sum.high |= std::uint64_t { 1 } << 63;
            sticky = sticky || lost;
            ++exponent;
        }
        return round_to_extended(a.negative, exponent, sum, sticky, faults);
    }

    if (larger == smaller)
        return make_zero(false);  // an exact zero difference is +0 when rounding to nearest
    Wide difference = wide_subtract(larger, smaller);
    if (sticky)
        difference = wide_subtract(difference, { 0, 1 });  // the shifted-out bits lie below it
    return normalise_and_round(a.negative, a.exponent, difference, sticky, faults);
}

Extended add(Extended a, Extended b, ArithmeticFaults& faults)
{
    if (a.kind == Kind::not_a_number || b.kind == Kind::not_a_number)
        return invalid_operation(faults);
    if (a.kind == Kind::infinity || b.kind == Kind::infinity) {
        if (a.kind == Kind::infinity && b.kind == Kind::infinity && a.negative != b.negative)
            return invalid_operation(faults);
        return a.kind == Kind::infinity ? a : b;
    }
    if (a.kind == Kind::zero && b.kind == Kind::zero)
        return make_zero(a.negative && b.negative);
    if (a.kind == Kind::zero)
        return b;
    if (b.kind == Kind::zero)
        return a;
    return add_finite(a, b, faults);
}

// The quotient of two significands, floor(dividend * 2^64 / divisor) as a
// 65-bit number, and whether its remainder is at least half, or non-zero.
struct SignificandQuotient {
    bool top { false };
    std::uint64_t bits { 0 };
    std::uint64_t remainder { 0 };
};

SignificandQuotient divide_significands(std::uint64_t dividend, std::uint64_t divisor)
{
    SignificandQuotient quotient;
    std::uint64_t remainder = dividend;
    if (remainder >= divisor) {
        quotient.top = true;
        remainder -= divisor;
    }
    for (int bit = 0; bit < 64; ++bit) {
        bool const carry = (remainder >> 63) != 0;
        remainder <<= 1;
        quotient.bits <<= 1;
        if (carry || remainder >= divisor) {
            remainder -= divisor;
            quotient.bits |= 1;
        }
    }
    quotient.remainder = remainder;
    return quotient;
}

Extended divide_finite(Extended a, Extended b, ArithmeticFaults& faults)
{
    bool const negative = a.negative != b.negative;
    std::int64_t const exponent = std::int64_t { a.exponent } - b.exponent;
    SignificandQuotient const quotient = divide_significands(a.significand, b.significand);
    if (quotient.top) {
        // 65 quotient bits: the last one is the rounding bit.
        Wide const magnitude { (std::uint64_t { 1 } << 63) | (quotient.bits >> 1), (quotient.bits & 1) << 63 };
        return round_to_extended(negative, exponent, magnitude, quotient.remainder != 0, faults);
    }
    // 64 quotient bits: the remainder gives the rounding bit (twice the
    // remainder against the divisor) and the sticky bit.
    std::uint64_t const remainder = quotient.remainder;
    bool const half_or_more = remainder >= b.significand - remainder;
    bool const sticky = half_or_more ? remainder != b.significand - remainder : remainder != 0;
    Wide const magnitude { quotient.bits, half_or_more ? std::uint64_t { 1 } << 63 : 0 };
    return round_to_extended(negative, exponent - 1, magnitude, sticky, faults);
}

// The bits of a finite value's magnitude as a Single, rounded to nearest,
// ties to even; the infinity's bits, or more, when it is too large. The
// exponent must be at most 127.
std::uint32_t single_magnitude(Extended value)
{
    // The lowest bit kept weighs 2^(exponent - 23) for a normal Single, and
    // 2^-149 below the normal range.
    bool const normal = value.exponent >= -126;
    std::int64_t const shift = normal ? 40 : -86 - std::int64_t { value.exponent };
    std::uint64_t kept = 0;
    bool guard = false;
    bool rest = false;
    if (shift < 64) {
        kept = value.significand >> shift;
        guard = ((value.significand >> (shift - 1)) & 1) != 0;
        rest = (value.significand & ((std::uint64_t { 1 } << (shift - 1)) - 1)) != 0;
    } else if (shift == 64) {
        guard = (value.significand >> 63) != 0;
        rest = (value.significand << 1) != 0;
    } else {
        rest = true;
    }
    if (guard && (rest || (kept & 1) != 0))
        ++kept;
    // A carry out of the significand moves into the exponent field, which
    // also turns the largest subnormal into the smallest normal number.
    if (!normal)
        return static_cast<std::uint32_t>(kept);
    return static_cast<std::uint32_t>((std::uint64_t(value.exponent + 126) << 23) + kept);
}

}

Extended widen_single(Single value)
{
    auto const bits = bit_cast<std::uint32_t>(value);
    bool const negative = (bits >> 31) != 0;
    std::uint32_t const biased = (bits >> 23) & 0xFF;
    std::uint64_t const fraction = bits & 0x7FFFFF;
    if (biased == 0xFF)
        return fraction == 0 ? make_infinity(negative) : Extended { Kind::not_a_number, negative, 0, 0 };
    if (biased == 0) {
        if (fraction == 0)
            return make_zero(negative);
        auto const shift = std::countl_zero(fraction);
        return { Kind::finite, negative, -86 - shift, fraction << shift };
    }
    return { Kind::finite, negative, static_cast<std::int32_t>(biased) - 127, (fraction | 0x800000) << 40 };
}

Extended extended_subtract(Extended a, Extended b, ArithmeticFaults& faults)
{
    b.negative = !b.negative;
    return add(a, b, faults);
}

Extended extended_multiply(Extended a, Extended b, ArithmeticFaults& faults)
{
    bool const negative = a.negative != b.negative;
    if (a.kind == Kind::not_a_number || b.kind == Kind::not_a_number)
        return invalid_operation(faults);
    if (a.kind == Kind::infinity || b.kind == Kind::infinity) {
        if (a.kind == Kind::zero || b.kind == Kind::zero)
            return invalid_operation(faults);
        return make_infinity(negative);
    }
    if (a.kind == Kind::zero || b.kind == Kind::zero)
        return make_zero(negative);
    Wide const product = wide_multiply(a.significand, b.significand);
    std::int64_t const exponent = std::int64_t { a.exponent } + b.exponent;
    if (product.top_bit())
        return round_to_extended(negative, exponent + 1, product, false, faults);
    return round_to_extended(negative, exponent, wide_shift_left(product, 1), false, faults);
}

Extended extended_divide(Extended a, Extended b, ArithmeticFaults& faults)
{
    bool const negative = a.negative != b.negative;
    if (a.kind == Kind::not_a_number || b.kind == Kind::not_a_number)
        return invalid_operation(faults);
    if (a.kind == Kind::infinity)
        return b.kind == Kind::infinity ? invalid_operation(faults) : make_infinity(negative);
    if (b.kind == Kind::infinity)
        return make_zero(negative);
    if (b.kind == Kind::zero) {
        if (a.kind == Kind::zero)
            return invalid_operation(faults);
        faults.division_by_zero = true;
        return make_infinity(negative);
    }
    if (a.kind == Kind::zero)
        return make_zero(negative);
    return divide_finite(a, b, faults);
}

Single round_to_single(Extended value, ArithmeticFaults& faults)
{
    std::uint32_t const sign = value.negative ? 0x80000000u : 0;
    constexpr std::uint32_t infinity = 0x7F800000u;
    switch (value.kind) {
    case Kind::zero:
        return bit_cast<Single>(sign);
    case Kind::infinity:
        faults.overflow = true;
        return bit_cast<Single>(sign | infinity);
    case Kind::not_a_number:
        faults.invalid_operation = true;
        return bit_cast<Single>(sign | 0x7FC00000u);
    case Kind::finite:
        break;
    }
    std::uint32_t const magnitude = value.exponent > 127 ? infinity : single_magnitude(value);
    if (magnitude >= infinity) {
        faults.overflow = true;
        return bit_cast<Single>(sign | infinity);
    }
    return bit_cast<Single>(sign | magnitude);
}

}
