/*
 * Converts a typed decimal text to the bits of a Single or to an error code, with floating point
 * supplying only a starting guess for the integer comparisons that decide the rounding.
 * read_number reduces the text to an integer and a power of ten, nearest_double and then
 * nearest_single round it, and reference_number runs them in that order and checks the suffix
 * last. exact_decimal goes the other way, from a binary value to its decimal digits. Both
 * directions share the per-thread table in power_of_five.
 */
#include "number_reference.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <vector>

#include "big_natural.h"

namespace zembriol::exhaustive {

namespace {

constexpr std::uint16_t overflow_error = 6;
constexpr std::uint16_t type_mismatch_error = 13;

struct TypedNumber {
    bool negative { false };
    std::uint64_t digits { 0 };  // the first 18 significant digits
    int digit_count { 0 };
    long scale { 0 };  // the value is digits * 10^scale
    bool any_digit { false };
    bool has_point { false };
    bool has_exponent { false };
    char suffix { 0 };
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Blanks are dropped first, so they may split digits or the exponent. "0.05" becomes digits 5 and
// scale -2: the zero after the point lowers the scale without counting as a significant digit.
TypedNumber read_number(std::string_view text)
{
    std::string plain;
    for (char c : text) {
        if (c != ' ')
            plain += c;
    }
    TypedNumber number;
    std::size_t i = 0;
    if (i < plain.size() && (plain[i] == '+' || plain[i] == '-'))
        number.negative = plain[i++] == '-';
    for (; i < plain.size() && (is_digit(plain[i]) || (plain[i] == '.' && !number.has_point)); ++i) {
        if (plain[i] == '.') {
            number.has_point = true;
            continue;
        }
        number.any_digit = true;
        if (number.digit_count == 0 && plain[i] == '0') {
            number.scale -= number.has_point ? 1 : 0;
        } else if (number.digit_count < 18) {
            number.digits = number.digits * 10 + static_cast<std::uint64_t>(plain[i] - '0');
            ++number.digit_count;
            // Digits after the eighteenth are cut off, not rounded. Before the point each still
            // raises the scale by one; after the point it changes nothing.
            number.scale -= number.has_point ? 1 : 0;
        } else if (!number.has_point) {
            ++number.scale;
        }
    }
    if (i < plain.size() && std::string_view("EeDd").find(plain[i]) != std::string_view::npos) {
        number.has_exponent = true;
        bool negative = false;
        if (++i < plain.size() && (plain[i] == '+' || plain[i] == '-'))
            negative = plain[i++] == '-';
        long magnitude = 0;
        // The cap keeps a long exponent from overflowing, and 32767 is already far outside the
        // range of a double unless a very long digit string offsets it.
        for (; i < plain.size() && is_digit(plain[i]); ++i)
            magnitude = std::min(magnitude * 10 + (plain[i] - '0'), 32767L);
        number.scale += negative ? -magnitude : magnitude;
    }
    if (i < plain.size())
        number.suffix = plain[i];
    return number;
}

BigNatural power_of_five(long exponent)
{
    // Grows on demand, with entry i holding 5^i. Each thread has its own table, so no lock is
    // needed. The exponent must not be negative.
    thread_local std::vector<BigNatural> powers { BigNatural { 1 } };
    while (static_cast<long>(powers.size()) <= exponent)
        powers.push_back(BigNatural { powers.back() }.multiply(5));
    return powers[static_cast<std::size_t>(exponent)];
}

// A non-negative binary value significand * 2^exponent.
struct Binary {
    std::uint64_t significand { 0 };
    int exponent { 0 };
};

Binary binary_of(double value)
{
    if (value == 0)
        return {};
    int exponent = 0;
    double const fraction = std::frexp(value, &exponent);
    // The fraction lies in [0.5, 1), so the significand is a whole number in [2^52, 2^53), for
    // subnormal doubles too. For 1.0 it is 2^52 with exponent -52.
    return { static_cast<std::uint64_t>(std::ldexp(fraction, 53)), exponent - 53 };
}

// Half-way between two adjacent values (a below b).
Binary midpoint(Binary a, Binary b)
{
    if (a.significand == 0)
        return { b.significand, b.exponent - 1 };
    int const lowest = std::min(a.exponent, b.exponent);
    // Both values are brought to the lower exponent, and the halving goes into the exponent, so
    // nothing is lost. The widest shift is 53, for the largest double against 2^1024, and the sum
    // still fits in 64 bits.
    std::uint64_t const sum = (a.significand << (a.exponent - lowest)) + (b.significand << (b.exponent - lowest));
    return { sum, lowest - 1 };
}

// The sign of digits * 10^scale - binary, in integers.
int compare_with(TypedNumber const& number, Binary binary)
{
    // Since 10^s is 5^s * 2^s, the fives are multiplied in and the twos become a shift. A negative
    // scale moves its powers to the other side, and a negative shift does the same, so no division
    // is needed.
    BigNatural const digits { number.digits };
    BigNatural const other { binary.significand };
    if (number.scale >= 0) {
        BigNatural const left = BigNatural { digits }.times(power_of_five(number.scale));
        long const twos = number.scale - binary.exponent;
        return twos >= 0 ? compare(left.shifted_left(static_cast<unsigned>(twos)), other)
                         : compare(left, other.shifted_left(static_cast<unsigned>(-twos)));
    }
    long const fives = -number.scale;
    BigNatural const right = BigNatural { other }.times(power_of_five(fives));
    long const twos = binary.exponent + fives;
    return twos >= 0 ? compare(digits, right.shifted_left(static_cast<unsigned>(twos)))
                     : compare(digits.shifted_left(static_cast<unsigned>(-twos)), right);
}

bool is_odd(double value) { return (std::bit_cast<std::uint64_t>(value) & 1) != 0; }

// The double nearest to the number's magnitude, ties to even; false when
// it rounds beyond the largest double.
bool nearest_double(TypedNumber const& number, double& result)
{
    // The guess may be off by some steps. The loop walks to the neighbour until the number lies
    // between both midpoints; on a tie it leaves an odd candidate for the even one next to it,
    // which then stays put.
    long double const estimate = static_cast<long double>(number.digits) * std::pow(10.0L, number.scale);
    double candidate = estimate > DBL_MAX ? DBL_MAX : static_cast<double>(estimate);
    Binary const beyond_largest { 1, 1024 };
    for (;;) {
        Binary const here = binary_of(candidate);
        double const above = std::nextafter(candidate, INFINITY);
        int const against_upper
            = compare_with(number, midpoint(here, candidate == DBL_MAX ? beyond_largest : binary_of(above)));
        if (against_upper > 0 || (against_upper == 0 && is_odd(candidate))) {
            if (candidate == DBL_MAX)
                return false;
            candidate = above;
            continue;
        }
        if (candidate > 0) {
            double const below = std::nextafter(candidate, 0.0);
            int const against_lower = compare_with(number, midpoint(binary_of(below), here));
            if (against_lower < 0 || (against_lower == 0 && is_odd(candidate))) {
                candidate = below;
                continue;
            }
        }
        result = candidate;
        return true;
    }
}

// The double's magnitude rounded to the Single grid of its binade (or the
// subnormal grid), ties to even, from its bits; false beyond the largest
// Single.
bool nearest_single(double value, float& result, bool& tie)
{
    result = 0;
    if (value == 0)
        return true;
    Binary const binary = binary_of(value);
    int const binade = binary.exponent + 52;  // floor(log2 value)
    int const spacing = std::max(binade, -126) - 23;
    // The shift is 29 for values in the normal range of a Single and grows below 2^-126, where the
    // grid stops getting finer. For 1 + 2^-24 the rest equals the half and steps is the even 2^23,
    // so the result is 1.0 and tie is set.
    int const shift = spacing - binary.exponent;
    std::uint64_t steps = 0;
    // Past 60 the significand, below 2^53, is less than half a step, so the result is zero. tie is
    // then left as the caller set it.
    if (shift <= 60) {
        steps = binary.significand >> shift;
        std::uint64_t const rest = binary.significand & ((std::uint64_t { 1 } << shift) - 1);
        std::uint64_t const half = std::uint64_t { 1 } << (shift - 1);
        tie = rest == half;
        if (rest > half || (rest == half && (steps & 1)))
            ++steps;
    }
    long double const rounded = std::ldexp(static_cast<long double>(steps), spacing);
    if (rounded > FLT_MAX)
        return false;
    result = static_cast<float>(rounded);
    return true;
}

bool suffix_fits(TypedNumber const& number, std::uint64_t limit_positive)
{
    if (!number.any_digit || number.has_point || number.has_exponent)
        return false;
    if (number.digits == 0)
        return true;
    // With no point and no exponent, a nonzero scale means more than 18 significant digits, which
    // is beyond either limit.
    if (number.scale != 0)
        return false;
    // A negative number may be one larger in magnitude: -32768 fits '%', 32768 does not.
    return number.digits <= limit_positive + (number.negative ? 1 : 0);
}

}

NumberOutcome reference_number(std::string_view text)
{
    TypedNumber const number = read_number(text);
    float magnitude = 0;
    bool tie = false;
    if (number.digits != 0) {
        double nearest = 0;
        // The number is at least 10^(digit_count - 1 + scale) and below 10^(digit_count + scale).
        // From 10^309 up it overflows a double; below 10^-324 it is under half the smallest
        // subnormal and rounds to zero. Settling both here also keeps the powers of five small.
        if (number.digit_count - 1 + number.scale >= 309)
            return { overflow_error, 0 };
        if (number.digit_count + number.scale > -324) {
            if (!nearest_double(number, nearest) || !nearest_single(nearest, magnitude, tie))
                return { overflow_error, 0 };
        }
    }
    // Overflow has already returned by now, so "1E40%" gives the overflow error and not the type
    // mismatch.
    if (number.suffix == '%' && !suffix_fits(number, 32767))
        return { type_mismatch_error, 0 };
    if (number.suffix == '&' && !suffix_fits(number, 2147483647))
        return { type_mismatch_error, 0 };
    // A typed "-0" gives plain zero, but "-1e-50" has nonzero digits and keeps its sign as
    // negative zero, bits 80000000.
    float const value = number.negative && number.digits != 0 ? -magnitude : magnitude;
    return { 0, std::bit_cast<std::uint32_t>(value), tie };
}

ExactDecimal exact_decimal(std::uint64_t significand, int exponent)
{
    ExactDecimal decimal;
    BigNatural value { significand };
    if (exponent >= 0) {
        decimal.digits = value.shifted_left(static_cast<unsigned>(exponent)).to_decimal();
        decimal.point = static_cast<int>(decimal.digits.size());
    } else {
        // N * 2^-k equals N * 5^k / 10^k, so the digits are those of N * 5^k with the point moved
        // k places left. For 3 * 2^-2 that is 75 with point 0, or 0.75.
        decimal.digits = value.times(power_of_five(-exponent)).to_decimal();
        decimal.point = static_cast<int>(decimal.digits.size()) + exponent;
    }
    return decimal;
}

}
