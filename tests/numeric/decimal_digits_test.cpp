/*
 * Tests the expansion of a Single into at most sixteen decimal digits and the rounding of such
 * digits to fewer places. An expansion is a sign, a digit string and an exponent, read as 0.digits
 * times ten to that exponent, so 52000 is "52" with exponent 5. Tables fix the rounding rules, a
 * sweep over the powers of two checks the trimmed form, and non-finite input must raise the
 * overflow error.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "ground/run_time_error.h"
#include "numeric/decimal_digits.h"

namespace zembriol {
namespace {

// The digits are those of the stored binary value, not of the literal. Both zeros expand to "0"
// with exponent 0 and no sign.
struct ExpansionCase {
    Single value;
    DecimalDigits expansion;
};

TEST(ToDecimalDigits, ExactBinaryValueToSixteenDigits)
{
    auto const cases = {
        ExpansionCase { 0.0f, { false, "0", 0 } },
        ExpansionCase { -0.0f, { false, "0", 0 } },
        ExpansionCase { 52000.0f, { false, "52", 5 } },
        ExpansionCase { 0.5f, { false, "5", 0 } },
        ExpansionCase { -0.0004f, { true, "3999999898951501", -3 } },  // 0.00039999998989515006...
        ExpansionCase { 123456789.0f, { false, "123456792", 9 } },
        ExpansionCase { 0.1f, { false, "1000000014901161", 0 } },  // 0.1000000014901161193...
        ExpansionCase { 3.4028235E+38f, { false, "3402823466385289", 39 } },  // ...288598117... rounds up
        ExpansionCase { std::numeric_limits<Single>::denorm_min(), { false, "1401298464324817", -44 } },
        ExpansionCase { std::numeric_limits<Single>::min(), { false, "1175494350822288", -37 } },
        ExpansionCase { 8388605.0f / 8192.0f, { false, "1023999633789063", 4 } },  // ...0625: the half goes up
        ExpansionCase { 16777215.0f, { false, "16777215", 8 } },
    };
    for (auto const& c : cases)
        EXPECT_EQ(to_decimal_digits(c.value), c.expansion) << c.value;
}

TEST(ToDecimalDigits, EverySixteenDigitExpansionIsTrimmed)
{
    // Powers of two across the whole range, normal and subnormal: digits begin
    // non-zero, end non-zero, and never exceed sixteen.
    for (int exponent = -149; exponent <= 127; ++exponent) {
        // The sweep runs from 2^-149, the smallest subnormal, to 2^127, the largest power of two a
        // Single holds. One step further on either side would give zero or infinity, which these
        // checks do not fit.
        auto const value = std::ldexp(1.0f, exponent);
        auto const expansion = to_decimal_digits(value);
        ASSERT_FALSE(expansion.digits.empty());
        EXPECT_LE(expansion.digits.size(), 16u) << exponent;
        EXPECT_NE(expansion.digits.front(), '0') << exponent;
        EXPECT_NE(expansion.digits.back(), '0') << exponent;
        // Cutting at sixteen digits costs at most 5e-16 of the value; the rest of the tolerance
        // covers the double arithmetic of this check.
        EXPECT_NEAR(std::stod("0." + expansion.digits) * std::pow(10.0, expansion.decimal_exponent) / value, 1.0, 2e-15)
            << exponent;
    }
}

struct RoundingCase {
    DecimalDigits value;
    int significant;
    DecimalDigits rounded;
};

TEST(RoundedTo, OnlyTheFirstDroppedDigitDecides)
{
    // In the first row the dropped 6 rounds 9999 up to 10000; the zeros are trimmed and the
    // exponent rises from 1 to 2.
    auto const cases = {
        RoundingCase { { false, "99996", 1 }, 4, { false, "1", 2 } },  // 9.9996 to three places: 10.000
        RoundingCase { { false, "10625", 1 }, 4, { false, "1063", 1 } },
        RoundingCase { { false, "1249", 1 }, 2, { false, "12", 1 } },  // 4 drops, 9 behind it is not looked at
        RoundingCase { { false, "1201", 1 }, 3, { false, "12", 1 } },  // trailing zero dropped again
        RoundingCase { { false, "6", 0 }, 0, { false, "1", 1 } },  // K = 0, 5 or more: one a place higher
        RoundingCase { { true, "4", 0 }, 0, { true, "0", 0 } },  // K = 0, below 5: zero, sign kept
        RoundingCase { { true, "4", -3 }, -1, { true, "0", 0 } },  // K < 0: zero, sign kept
        RoundingCase { { false, "52", 5 }, 7, { false, "52", 5 } },  // nothing to drop
        RoundingCase { { false, "0", 0 }, 0, { false, "0", 0 } },
    };
    for (auto const& c : cases)
        EXPECT_EQ(rounded_to(c.value, c.significant), c.rounded) << c.value.digits << " to " << c.significant;
}

TEST(ToDecimalDigits, NonFiniteValuesRaiseOverflow)
{
    // Both infinities, then NaNs: quiet, signalling, and one with all bits set.
    for (std::uint32_t bits : { 0x7F800000u, 0xFF800000u, 0x7FC00000u, 0x7F800001u, 0xFFFFFFFFu }) {
        try {
            to_decimal_digits(std::bit_cast<Single>(bits));
            // ADD_FAILURE lets the loop go on to the remaining patterns, where FAIL would leave
            // the test.
            ADD_FAILURE() << std::hex << bits << " was expanded";
        } catch (RunTimeError const& error) {
            EXPECT_EQ(error.code(), error_code::overflow);
        }
    }
}

}
}
