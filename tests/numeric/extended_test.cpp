/*
 * Checks a software emulation of the x87 extended format against the processor's long double, bit
 * for bit, and against tables of known results. Generators with fixed seeds supply Singles and
 * extended values that lean towards ties, cancellation and the ends of the range. Helpers turn an
 * emulated value into a long double and pick out its bits for the comparison. The tests that need
 * the hardware skip themselves where long double has another format; the round trip, edge and
 * fault tests run without that condition.
 */
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "ground/run_time_error.h"
#include "numeric/extended.h"
#include "numeric/single_arithmetic.h"

namespace zembriol {
namespace {

// Comparing bits tells -0 from +0 and lets equal NaN patterns match, neither of which == on the
// values would do.
std::uint32_t bits_of(Single value) { return std::bit_cast<std::uint32_t>(value); }

// Singles of every kind: any bit pattern, normal numbers of every size,
// subnormals, significands next to a tie, the extremes, both signs.
class SingleSource {
public:
    // The same seed gives the same sequence, so a failing round can be repeated.
    explicit SingleSource(std::uint32_t seed)
        : m_random(seed)
    {
    }

    // Sign, fraction and exponent are drawn first, then one of eight kinds reshapes them; the
    // default kind leaves a normal number as drawn. An added or moved draw changes the values that
    // follow it.
    Single next()
    {
        std::uint32_t const sign = (m_random() & 1) << 31;
        std::uint32_t fraction = m_random() & 0x7FFFFF;
        // Gives 1 to 254, leaving out 0 for subnormals and 255 for infinities and NaNs.
        std::uint32_t biased = 1 + m_random() % 254;
        switch (m_random() % 8) {
        case 0:  // any finite pattern
            return finite(m_random());
        case 1:  // subnormal
            // With a fraction of 0 this gives a zero.
            biased = 0;
            break;
        case 2:  // near the top of the range
            // Gives 251 to 254, the last four exponents before infinity.
            biased = 254 - m_random() % 4;
            break;
        case 3:  // near the bottom of the normal range
            biased = 1 + m_random() % 4;
            break;
        case 4:  // few significant bits, so that many results are ties or exact
            // Keeps the top seven fraction bits and a window of seven bits that starts at bit 0 to
            // 15.
            fraction &= 0x7F0000 | (0x7F << (m_random() % 16));
            break;
        case 5:  // all low bits set or clear
            fraction = (m_random() & 1) ? (fraction | 0xFFFF) : (fraction & 0x7F0000);
            break;
        case 6:  // everyday measurements
            // The division is exact, as a number below 100000 needs at most 17 of the 24
            // significant bits. The results run from 0 to 1562.484375 in steps of 1/64.
            return std::bit_cast<Single>(sign) + static_cast<Single>(m_random() % 100000) / 64.0f;
        default:
            break;
        }
        return std::bit_cast<Single>(sign | (biased << 23) | fraction);
    }

    // A value close to `other`, for differences that cancel.
    Single near(Single other)
    {
        // The step is -1024 to 1023 units in the last place, since neighbouring bit patterns are
        // neighbouring Singles. It may wrap: 0 with a step of -1 becomes 0xFFFFFFFF, a NaN, which
        // finite() then repairs.
        auto const step = static_cast<std::int32_t>(m_random() % 2048) - 1024;
        return finite(bits_of(other) + static_cast<std::uint32_t>(step));
    }

    std::uint32_t raw() { return m_random(); }

private:
    static Single finite(std::uint32_t bits)
    {
        // An exponent field of 255 means infinity or NaN. Clearing bit 30 makes it 127, so
        // 0x7F800000 turns into 0x3F800000, which is 1.0.
        if (((bits >> 23) & 0xFF) == 0xFF)
            bits &= ~(std::uint32_t { 1 } << 30);
        return std::bit_cast<Single>(bits);
    }

    std::mt19937 m_random;
};

// The result of a formula: its bits, or the code of its fault.
struct Outcome {
    std::optional<std::uint32_t> bits;
    // Stays 0 when the formula returned a value; bits is empty when it threw.
    std::uint16_t fault { 0 };

    bool operator==(Outcome const&) const = default;
};

// Turns a RunTimeError into a value, so a fault raised by one unit and not by the other shows up
// as an ordinary mismatch. Other exceptions pass through and fail the test.
template <typename Formula> Outcome outcome_of(Formula formula, FloatingPointUnit unit, Single a, Single b)
{
    try {
        return { bits_of(formula(unit, a, b, FailingStep("a check"))), 0 };
    } catch (RunTimeError const& error) {
        return { std::nullopt, error.code() };
    }
}

std::string show(Outcome const& outcome)
{
    // The bits are printed as well because to_string stops at six decimals, which shows very small
    // Singles as 0.000000.
    if (outcome.bits)
        return std::to_string(std::bit_cast<Single>(*outcome.bits)) + " (bits " + std::to_string(*outcome.bits) + ")";
    return "RunTimeError " + std::to_string(outcome.fault);
}

TEST(ExtendedEmulation, FormulasMatchTheHardwareOnRandomSingles)
{
    if (!long_double_is_extended)
        GTEST_SKIP() << "long double is not the extended format here";
    SingleSource source(20240611);
    int compared = 0;
    for (int round = 0; round < 300000; ++round) {
        Single const a = source.next();
        // In every third round b lies close to a, so that the differences in the formulas cancel.
        Single const b = round % 3 == 0 ? source.near(a) : source.next();
        auto const check = [&](auto formula, char const* name) {
            Outcome const hardware = outcome_of(formula, FloatingPointUnit::hardware, a, b);
            Outcome const emulation = outcome_of(formula, FloatingPointUnit::emulation, a, b);
            ASSERT_EQ(hardware, emulation) << name << "(" << bits_of(a) << ", " << bits_of(b) << "): hardware "
                                           << show(hardware) << ", emulation " << show(emulation);
            ++compared;
        };
        check(tensile_strength_formula, "tensile");
        check(elongation_formula, "elongation");
        check(reduction_formula, "reduction");
        // A failed ASSERT inside the lambda returns from the lambda alone, so the loop has to stop
        // itself.
        if (HasFatalFailure())
            return;
    }
    // Three formulas in each of 300000 rounds.
    EXPECT_EQ(compared, 900000);
}

// The x87 layout of a long double: the significand, then sign and biased
// exponent.
long double to_long_double(Extended value)
{
    std::uint64_t significand = value.significand;
    // Bit 15 is the sign. The other fifteen bits hold the exponent plus 16383, so 1.0 with
    // exponent 0 gives 0x3FFF; for a zero they stay 0, and for an infinity or a NaN they are all
    // set.
    std::uint16_t sign_exponent = value.negative ? 0x8000 : 0;
    if (value.kind == Extended::Kind::finite)
        sign_exponent |= static_cast<std::uint16_t>(value.exponent + 16383);
    else if (value.kind != Extended::Kind::zero)
        sign_exponent |= 0x7FFF;
    // An infinity has just the top significand bit set; the NaN below also sets the next one,
    // which makes it quiet.
    if (value.kind == Extended::Kind::infinity)
        significand = std::uint64_t { 1 } << 63;
    if (value.kind == Extended::Kind::not_a_number)
        significand = std::uint64_t { 3 } << 62;
    // The format fills the first ten bytes in little-endian order, and the rest of the long double
    // is padding. This holds for the x87 layout only, so callers first test
    // long_double_is_extended.
    unsigned char bytes[sizeof(long double)] {};
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &sign_exponent, 2);
    long double result;
    std::memcpy(&result, bytes, sizeof result);
    return result;
}

// Sign, biased exponent and significand of an x87 long double.
struct X87Bits {
    std::uint16_t sign_exponent;
    std::uint64_t significand;
    bool operator==(X87Bits const&) const = default;
};

X87Bits x87_bits(long double value)
{
    // Copies out the ten bytes that carry the value. Comparing the whole object would include the
    // padding, whose content is not defined.
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value, sizeof value);
    X87Bits bits {};
    std::memcpy(&bits.significand, bytes, 8);
    std::memcpy(&bits.sign_exponent, bytes + 8, 2);
    return bits;
}

// Random finite extended values; the exponents of a pair are often close,
// so that subtraction cancels, and the significands often hold long runs of
// ones or zeros, so that results fall on or next to ties.
class ExtendedSource {
public:
    explicit ExtendedSource(std::uint64_t seed)
        : m_random(seed)
    {
    }

    // Draws the exponent from -exponent_span to exponent_span, so 300 gives 601 possible exponents
    // and 0 always gives exponent 0.
    Extended next(std::int32_t exponent_span)
    {
        std::uint64_t significand = m_random();
        switch (m_random() % 4) {
        case 0:
            // Sets a run of 0 to 63 low bits; the next case clears such a run.
            significand |= (std::uint64_t { 1 } << (m_random() % 64)) - 1;
            break;
        case 1:
            significand &= ~((std::uint64_t { 1 } << (m_random() % 64)) - 1);
            break;
        default:
            break;
        }
        // The format stores its leading 1 explicitly. A finite value without it would be no normal
        // number, and the hardware would reject it.
        significand |= std::uint64_t { 1 } << 63;
        auto const exponent = static_cast<std::int32_t>(m_random() % (2 * exponent_span + 1)) - exponent_span;
        return { Extended::Kind::finite, (m_random() & 1) != 0, exponent, significand };
    }

    Extended near(Extended other)
    {
        // Supplies a random sign and significand; the exponent is then replaced by one within two
        // of the other value's.
        Extended value = next(0);
        value.exponent = other.exponent + static_cast<std::int32_t>(m_random() % 5) - 2;
        // Half of the time the significand is the other's with its lower part changed. A shift by
        // 40 leaves the top 40 bits equal, so a subtraction can cancel them.
        if (m_random() % 2 == 0)
            value.significand = other.significand ^ (m_random() >> (m_random() % 64));
        // The exclusive or can clear the leading bit when the shift is 0.
        value.significand |= std::uint64_t { 1 } << 63;
        return value;
    }

private:
    std::mt19937_64 m_random;
};

TEST(ExtendedEmulation, OperationsMatchTheHardwareBitForBit)
{
    if (!long_double_is_extended)
        GTEST_SKIP() << "long double is not the extended format here";
    ExtendedSource source(77);
    for (int round = 0; round < 200000; ++round) {
        // Exponents of about 300 keep products and quotients far inside the extended range, so no
        // operation here may report a fault.
        Extended const a = source.next(300);
        Extended const b = round % 2 == 0 ? source.near(a) : source.next(300);
        // volatile makes the processor do the arithmetic at run time instead of letting the
        // compiler fold it.
        volatile long double const x = to_long_double(a);
        volatile long double const y = to_long_double(b);
        ArithmeticFaults faults;
        ASSERT_EQ(x87_bits(to_long_double(extended_subtract(a, b, faults))), x87_bits(x - y)) << "subtract " << round;
        ASSERT_EQ(x87_bits(to_long_double(extended_multiply(a, b, faults))), x87_bits(x * y)) << "multiply " << round;
        ASSERT_EQ(x87_bits(to_long_double(extended_divide(a, b, faults))), x87_bits(x / y)) << "divide " << round;
        ASSERT_FALSE(faults.any());
    }
}

// Operands far apart in size, whose shifted-out bits decide the rounding:
// every combination of a few exponent distances and significand patterns.
TEST(ExtendedEmulation, OperandsFarApartMatchTheHardware)
{
    if (!long_double_is_extended)
        GTEST_SKIP() << "long double is not the extended format here";
    std::uint64_t const patterns[]
        = { 0x8000000000000000, 0x8000000000000001, 0xC000000000000001, 0xFFFFFFFFFFFFFFFF, 0x8000000080000000 };
    // The distances lie around 64, the width of the significand, and around twice that. At
    // distance 64 the significand 0x8000000000000000 is exactly half a unit in the last place of
    // the larger operand.
    std::int32_t const distances[] = { 1, 62, 63, 64, 65, 66, 126, 127, 128, 129, 500 };
    for (std::uint64_t const large : patterns) {
        for (std::uint64_t const small : patterns) {
            for (std::int32_t const distance : distances) {
                // A negative b turns the subtraction into an addition of magnitudes.
                for (bool const negative : { false, true }) {
                    Extended const a { Extended::Kind::finite, false, 0, large };
                    Extended const b { Extended::Kind::finite, negative, -distance, small };
                    volatile long double const x = to_long_double(a);
                    volatile long double const y = to_long_double(b);
                    ArithmeticFaults faults;
                    SCOPED_TRACE(std::to_string(large) + " and " + std::to_string(small) + " at distance "
                        + std::to_string(distance));
                    EXPECT_EQ(x87_bits(to_long_double(extended_subtract(a, b, faults))), x87_bits(x - y));
                    EXPECT_EQ(x87_bits(to_long_double(extended_subtract(b, a, faults))), x87_bits(y - x));
                }
            }
        }
    }
}

TEST(ExtendedEmulation, StoreMatchesTheHardwareBitForBit)
{
    if (!long_double_is_extended)
        GTEST_SKIP() << "long double is not the extended format here";
    ExtendedSource source(5);
    // Halfway between the largest Single and 2^128. The tie goes to the even side, 2^128, so the
    // threshold itself already overflows and the test below uses >=.
    constexpr long double overflow_threshold = 0x1.ffffffp127L;
    for (int round = 0; round < 200000; ++round) {
        Extended value = source.next(0);
        // Covers exponents -160 to 139, from below the smallest subnormal, 2^-149, to beyond the
        // largest Single.
        value.exponent = static_cast<std::int32_t>(round % 300) - 160;
        ArithmeticFaults faults;
        Single const stored = round_to_single(value, faults);
        long double const wide = to_long_double(value);
        if (std::fabs(wide) >= overflow_threshold) {
            ASSERT_TRUE(faults.overflow) << round;
        } else {
            // Results that become subnormal or zero count as no fault.
            ASSERT_FALSE(faults.any()) << round;
            ASSERT_EQ(bits_of(stored), bits_of(static_cast<Single>(wide))) << round;
        }
    }
}

TEST(ExtendedEmulation, WideningAndStoringGiveTheSingleBack)
{
    SingleSource source(99);
    for (int round = 0; round < 100000; ++round) {
        Single const value = source.next();
        ArithmeticFaults faults;
        // Widening is exact, so storing must return the same bits, for subnormals and negative
        // zero as well.
        ASSERT_EQ(bits_of(round_to_single(widen_single(value), faults)), bits_of(value));
        ASSERT_FALSE(faults.any());
    }
}

// Values just around the edges of the Single range, where the store rounds
// to a subnormal, to the smallest normal number, or beyond the largest.
TEST(ExtendedEmulation, StoreRoundingAtTheEdgesOfTheRange)
{
    // The value is significand / 2^63 times 2^exponent, so 0x8000000000000000 with exponent -149
    // is 2^-149.
    struct Edge {
        std::int32_t exponent;
        std::uint64_t significand;
        std::uint32_t bits;  // the stored Single
        bool overflow;
    };
    // clang-format off
    Edge const edges[] = {
        { 127, 0xFFFFFF0000000000, 0x7F7FFFFF, false },  // the largest Single
        { 127, 0xFFFFFF7FFFFFFFFF, 0x7F7FFFFF, false },  // just below the tie
        { 127, 0xFFFFFF8000000000, 0x7F800000, true },   // the tie goes to 2^128
        { 128, 0x8000000000000000, 0x7F800000, true },
        { -127, 0xFFFFFF0000000000, 0x00800000, false }, // largest subnormal rounds up to the smallest normal
        { -149, 0x8000000000000000, 0x00000001, false }, // the smallest subnormal
        { -150, 0x8000000000000000, 0x00000000, false }, // half of it: a tie, to the even zero
        { -150, 0x8000000000000001, 0x00000001, false }, // just above half
        { -149, 0xC000000000000000, 0x00000002, false }, // 1.5 of it: a tie, to the even 2
        { -200, 0xFFFFFFFFFFFFFFFF, 0x00000000, false },
    };
    // clang-format on
    for (auto const& edge : edges) {
        SCOPED_TRACE("exponent " + std::to_string(edge.exponent) + ", significand " + std::to_string(edge.significand));
        ArithmeticFaults faults;
        Extended const value { Extended::Kind::finite, false, edge.exponent, edge.significand };
        EXPECT_EQ(bits_of(round_to_single(value, faults)), edge.bits);
        // On overflow the stored bits are those of infinity, and the fault is reported besides.
        EXPECT_EQ(faults.overflow, edge.overflow);
    }
}

TEST(ExtendedEmulation, FaultsOfTheOperations)
{
    Extended const zero = widen_single(0.0f);
    Extended const one = widen_single(1.0f);
    Extended const infinity = widen_single(std::numeric_limits<Single>::infinity());
    Extended const not_a_number = widen_single(std::numeric_limits<Single>::quiet_NaN());

    // Starts from fresh faults in each call, so that a flag from one operation cannot answer for
    // another.
    auto faults_of = [](auto operation, Extended a, Extended b) {
        ArithmeticFaults faults;
        operation(a, b, faults);
        return faults;
    };
    EXPECT_TRUE(faults_of(extended_divide, zero, zero).invalid_operation);
    // Zero by zero is invalid and does not count as a division by zero as well.
    EXPECT_FALSE(faults_of(extended_divide, zero, zero).division_by_zero);
    EXPECT_TRUE(faults_of(extended_divide, one, zero).division_by_zero);
    EXPECT_TRUE(faults_of(extended_divide, infinity, infinity).invalid_operation);
    // The quotient is infinite without any fault, because the dividend already was.
    EXPECT_FALSE(faults_of(extended_divide, infinity, zero).any());
    EXPECT_TRUE(faults_of(extended_multiply, zero, infinity).invalid_operation);
    EXPECT_TRUE(faults_of(extended_subtract, infinity, infinity).invalid_operation);
    // A quiet NaN operand raises the fault here, although IEEE arithmetic would pass it on
    // silently.
    EXPECT_TRUE(faults_of(extended_subtract, one, not_a_number).invalid_operation);
    EXPECT_FALSE(faults_of(extended_subtract, one, one).any());

    ArithmeticFaults faults;
    EXPECT_EQ(bits_of(round_to_single(extended_subtract(one, one, faults), faults)), 0u);  // x - x is +0
    Extended const negative_zero = widen_single(-0.0f);
    // Subtracting +0 from -0 keeps the negative sign, so the stored bits hold the sign bit alone.
    EXPECT_EQ(bits_of(round_to_single(extended_subtract(negative_zero, zero, faults), faults)), 0x80000000u);
}

}
}
