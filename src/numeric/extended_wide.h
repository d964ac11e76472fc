/*
 * Does unsigned 128-bit arithmetic on two 64-bit halves, moving by hand the bits that cross
 * between them. Sums and left shifts drop what passes bit 127. Addition reports that loss through
 * `carry`, and the right shift reports its own through `lost`.
 */
#pragma once

#include <bit>
#include <cstdint>

namespace zembriol {

// An unsigned 128-bit integer in two halves, enough for the exact products,
// sums and quotients behind one extended operation.
struct Wide {
    std::uint64_t high { 0 };
    std::uint64_t low { 0 };

    bool is_zero() const { return high == 0 && low == 0; }
    bool top_bit() const { return (high >> 63) != 0; }

    friend bool operator==(Wide, Wide) = default;
    friend bool operator<(Wide a, Wide b) { return a.high != b.high ? a.high < b.high : a.low < b.low; }
};

// The sum; `carry` receives the bit beyond 128.
inline Wide wide_add(Wide a, Wide b, bool& carry)
{
    Wide sum { a.high + b.high, a.low + b.low };
    std::uint64_t const low_carry = sum.low < a.low ? 1 : 0;
    sum.high += low_carry;
    // The high half has wrapped if it ends below a.high. It has also wrapped if it equals a.high
    // after a low carry: b.high was then all ones, and adding 2^64 - 1 and 1 leads back to a.high.
    carry = sum.high < a.high || (low_carry != 0 && sum.high == a.high);
    return sum;
}

// The difference, for a >= b.
inline Wide wide_subtract(Wide a, Wide b)
{
    Wide difference { a.high - b.high, a.low - b.low };
    if (a.low < b.low)
        --difference.high;
    return difference;
}

inline Wide wide_shift_left(Wide a, unsigned count)
{
    if (count == 0)
        return a;
    if (count >= 128)
        return {};
    if (count >= 64)
        return { a.low << (count - 64), 0 };
    // Count is 1 to 63 here; a count of 0 would shift the low half by 64, which is undefined.
    return { (a.high << count) | (a.low >> (64 - count)), a.low << count };
}

// Shifts right; `lost` is set when a one bit is shifted out.
inline Wide wide_shift_right(Wide a, unsigned count, bool& lost)
{
    lost = false;
    if (count == 0)
        return a;
    if (count >= 128) {
        lost = !a.is_zero();
        return {};
    }
    if (count >= 64) {
        // High 3, low 0 and count 65 give within 1 and mask 1: the result is 1, with `lost` set.
        unsigned const within = count - 64;
        std::uint64_t const mask = within == 0 ? 0 : (std::uint64_t { 1 } << within) - 1;
        lost = a.low != 0 || (a.high & mask) != 0;
        return { 0, within == 0 ? a.high : a.high >> within };
    }
    std::uint64_t const mask = (std::uint64_t { 1 } << count) - 1;
    lost = (a.low & mask) != 0;
    return { a.high >> count, (a.low >> count) | (a.high << (64 - count)) };
}

inline unsigned wide_leading_zeros(Wide a)
{
    if (a.high != 0)
        return static_cast<unsigned>(std::countl_zero(a.high));
    // Zero gives 128.
    return 64 + static_cast<unsigned>(std::countl_zero(a.low));
}

// The exact product of two 64-bit numbers, from 32-bit halves.
inline Wide wide_multiply(std::uint64_t a, std::uint64_t b)
{
    std::uint64_t const a_low = a & 0xFFFFFFFFu;
    std::uint64_t const a_high = a >> 32;
    std::uint64_t const b_low = b & 0xFFFFFFFFu;
    std::uint64_t const b_high = b >> 32;

    std::uint64_t const low_low = a_low * b_low;
    std::uint64_t const low_high = a_low * b_high;
    std::uint64_t const high_low = a_high * b_low;
    std::uint64_t const high_high = a_high * b_high;

    // Three terms below 2^32 cannot overflow; what passes bit 31 is carried into the high half.
    // For 2^64 - 1 squared, middle is 2^32, giving high 2^64 - 2 and low 1.
    std::uint64_t const middle = (low_low >> 32) + (low_high & 0xFFFFFFFFu) + (high_low & 0xFFFFFFFFu);
    return { high_high + (low_high >> 32) + (high_low >> 32) + (middle >> 32),
        (middle << 32) | (low_low & 0xFFFFFFFFu) };
}

}
