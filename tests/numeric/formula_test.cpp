/*
 * Checks three two-operand formulas on both floating-point units: results bit for bit, error
 * codes, the rounding boundary at the largest Single, and the failing step a fault reports. Table
 * rows reach the formulas through one dispatcher, and a label built from the same row marks
 * failures. The unit under test comes from the fixture's parameter, so a row states an outcome
 * both units must share. One test stands outside the fixture and uses plain Single arithmetic to
 * show that chosen rows are sensitive to precision.
 */
#include <bit>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "ground/run_time_error.h"
#include "numeric/single_arithmetic.h"

namespace zembriol {
namespace {

// The enumerator values index the name table in describe, so a new or moved entry must be matched
// there.
enum class Formula { tensile, elongation, reduction };

// Passes no failing step and lets a RunTimeError through, so the fault tests can catch it.
Single evaluate(Formula formula, FloatingPointUnit unit, Single a, Single b)
{
    switch (formula) {
    case Formula::tensile:
        return tensile_strength_formula(unit, a, b);
    case Formula::elongation:
        return elongation_formula(unit, a, b);
    case Formula::reduction:
        return reduction_formula(unit, a, b);
    }
    // Reached only by a value outside the enumerators.
    return 0;
}

std::string describe(Formula formula, Single a, Single b)
{
    char const* const names[] = { "tensile", "elongation", "reduction" };
    return std::string(names[static_cast<int>(formula)]) + "(" + std::to_string(a) + ", " + std::to_string(b) + ")";
}

// Holds no state of its own; GetParam() supplies the unit to each test.
class Formulas : public ::testing::TestWithParam<FloatingPointUnit> { };

// The sign of a zero is part of the expected value: 0 / -7 must give -0.
struct Result {
    Formula formula;
    Single a;
    Single b;
    Single expected;
};

// Elongation is (b - a) * 100 / a and reduction (a - b) * 100 / a. For 2 and 2.5 the first gives
// 0.5 * 100 / 2 = 25; for 0.5 and 0.25 the second gives 0.25 * 100 / 0.5 = 50.
TEST_P(Formulas, Results)
{
    // clang-format off
    Result const cases[] = {
        { Formula::tensile, 5000.0f, 0.5f, 10000.0f },
        { Formula::tensile, 10.0f, -4.0f, -2.5f },
        { Formula::tensile, -10.0f, -4.0f, 2.5f },
        { Formula::tensile, 1.0f, 3.0f, 1.0f / 3.0f },
        { Formula::tensile, 0.0f, 7.0f, 0.0f },
        { Formula::tensile, 0.0f, -7.0f, -0.0f },
        // Too small for a Single: zero, or a subnormal rounded to nearest
        // (3 * 2^-149 / 2 is a tie, which goes to the even 2 * 2^-149).
        { Formula::tensile, 1E-30f, 1E20f, 0.0f },
        { Formula::tensile, 0x3p-149f, 2.0f, 0x1p-148f },
        { Formula::tensile, 0x1p-126f, 4.0f, 0x1p-128f },
        { Formula::tensile, 0x1p1f, 0x1p-126f, 0x1p127f },
        { Formula::tensile, 0x1p-20f, 0x1p-140f, 0x1p120f },
        { Formula::elongation, 2.0f, 2.5f, 25.0f },
        { Formula::elongation, 4.0f, 4.0f, 0.0f },
        { Formula::elongation, 4.0f, 3.0f, -25.0f },
        { Formula::elongation, -4.0f, -4.0f, -0.0f },
        { Formula::elongation, 0x1p-140f, 0x1p-139f, 100.0f },
        { Formula::reduction, 0.5f, 0.25f, 50.0f },
        { Formula::reduction, 1.0f, 1.5f, -50.0f },
        { Formula::reduction, 2.0f, 2.0f, 0.0f },
        // The steps keep 64 bits: rounding (B - A) * 100 to 24 bits first
        // gives the neighbouring Single instead.
        { Formula::elongation, 0x1.05126ap6f, 0x1.dd7e7p5f, -0x1.11a40ep3f },
        { Formula::elongation, 0x1.55ead2p5f, 0x1.6c44cp5f, 0x1.a25ef4p2f },
        { Formula::elongation, 0x1.f76fd6p5f, 0x1.1241fcp6f, 0x1.1e88a6p3f },
        { Formula::reduction, 0x1.00499ep6f, 0x1.97edp4f, 0x1.e1aa62p5f },
        { Formula::reduction, 0x1.9b8a4ep2f, 0x1.b3d95cp0f, 0x1.2617dcp6f },
    };
    // clang-format on
    for (auto const& c : cases) {
        SCOPED_TRACE(describe(c.formula, c.a, c.b));
        Single const result = evaluate(c.formula, GetParam(), c.a, c.b);
        // Comparing floats with == would accept +0 for -0, so the bit patterns are compared.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(result), std::bit_cast<std::uint32_t>(c.expected))
            << result << " instead of " << c.expected;
    }
}

// The cases above that keep 64 bits per step must be ones where steps in
// Single precision give another result, or they would prove nothing.
TEST(FormulaFixtures, SinglePrecisionStepsDifferOnTheSixtyFourBitCases)
{
    // Operands stand in order of calculation: an elongation row (a, b) becomes b, a, a here, a
    // reduction row a, b, a.
    struct Pair {
        Single minuend, subtrahend, divisor, expected;
    };
    Pair const pairs[] = {
        { 0x1.dd7e7p5f, 0x1.05126ap6f, 0x1.05126ap6f, -0x1.11a40ep3f },
        { 0x1.00499ep6f, 0x1.97edp4f, 0x1.00499ep6f, 0x1.e1aa62p5f },
    };
    for (auto const& p : pairs) {
        // volatile forces each step to be stored as a Single, so the compiler can't carry extra
        // precision or fuse two steps into one.
        volatile Single difference = p.minuend - p.subtrahend;
        volatile Single scaled = difference * 100.0f;
        volatile Single single_steps = scaled / p.divisor;
        EXPECT_NE(single_steps, p.expected);
    }
}

struct Fault {
    Formula formula;
    Single a;
    Single b;
    std::uint16_t code;
};

// A zero divisor gives division_by_zero only under a nonzero dividend; 0 / 0 counts as overflow.
// So does a finite quotient too large for a Single, such as 5 / 1E-40 = 5E40.
TEST_P(Formulas, Faults)
{
    // clang-format off
    Fault const cases[] = {
        { Formula::tensile, 5.0f, 0.0f, error_code::division_by_zero },
        { Formula::tensile, -5.0f, -0.0f, error_code::division_by_zero },
        { Formula::tensile, 0.0f, 0.0f, error_code::overflow },
        { Formula::tensile, 3E38f, 0.001f, error_code::overflow },
        { Formula::tensile, -3E38f, 0.001f, error_code::overflow },
        { Formula::tensile, 5.0f, 1E-40f, error_code::overflow },
        { Formula::elongation, 0.0f, 5.0f, error_code::division_by_zero },
        { Formula::elongation, 0.0f, 0.0f, error_code::overflow },
        { Formula::elongation, 1E-40f, 3E38f, error_code::overflow },
        { Formula::reduction, 0.0f, 5.0f, error_code::division_by_zero },
        { Formula::reduction, 0.0f, 0.0f, error_code::overflow },
    };
    // clang-format on
    for (auto const& c : cases) {
        SCOPED_TRACE(describe(c.formula, c.a, c.b));
        try {
            Single const result = evaluate(c.formula, GetParam(), c.a, c.b);
            // Without this, a row that raises nothing would pass unnoticed.
            ADD_FAILURE() << "gave " << result;
        } catch (RunTimeError const& error) {
            EXPECT_EQ(error.code(), c.code);
        }
    }
}

// A quotient that rounds to the largest Single is stored; one that rounds
// beyond it overflows.
TEST_P(Formulas, OverflowAtTheStoreIsDecidedAfterRounding)
{
    // This is 2^128 - 2^104. Singles just below it are 2^104 apart, so rounding to nearest reaches
    // 2^128 from 2^128 - 2^103 upwards.
    Single const largest = 0x1.fffffep127f;
    Single const below_one = 0x1.fffffep-1f;  // 1 - 2^-24
    EXPECT_EQ(tensile_strength_formula(GetParam(), largest, 1.0f), largest);
    // (2^128 - 2^105) / (1 - 2^-24) lies just below 2^128 - 2^104 + 2^103.
    EXPECT_EQ(tensile_strength_formula(GetParam(), 0x1.fffffcp127f, below_one), largest);
    // (2^128 - 2^104) / (1 - 2^-24) is 2^128.
    EXPECT_THROW(tensile_strength_formula(GetParam(), largest, below_one), RunTimeError);
}

TEST_P(Formulas, EachFormulaFaultsAtItsOwnStepOrTheCallers)
{
    // Default arguments don't carry over to a function pointer, so the step has to be passed in
    // every call made through it.
    struct Case {
        Single (*formula)(FloatingPointUnit, Single, Single, FailingStep);
        FailingStep own;
    };
    for (auto const& [formula, own] : { Case { tensile_strength_formula, tensile_strength_step },
             Case { elongation_formula, elongation_step }, Case { reduction_formula, reduction_step } }) {
        for (FailingStep const step : { own, FailingStep("the caller's step") }) {
            try {
                // Zero for both operands makes all three formulas divide 0 by 0, so one call
                // serves every case.
                formula(GetParam(), 0.0f, 0.0f, step);
                ADD_FAILURE() << "no fault";
            } catch (RunTimeError const& error) {
                EXPECT_EQ(error.where(), step);
            }
        }
    }
    // The loop would still pass if two formulas shared a step, since it only checks that the step
    // passed in comes back.
    EXPECT_NE(tensile_strength_step, elongation_step);
    EXPECT_NE(elongation_step, reduction_step);
}

// The lambda names everything but hardware "emulation", so a third unit would need its own name:
// test names within a suite must be unique.
INSTANTIATE_TEST_SUITE_P(BothUnits, Formulas,
    ::testing::Values(FloatingPointUnit::hardware, FloatingPointUnit::emulation),
    [](auto const& info) { return info.param == FloatingPointUnit::hardware ? "hardware" : "emulation"; });

}
}
