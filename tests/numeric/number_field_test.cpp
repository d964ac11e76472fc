#include <bit>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "ground/run_time_error.h"
#include "numeric/number_field.h"

namespace zembriol {
namespace {

struct Accepted {
    char const* typed;
    Single value;
    std::size_t separator;
};

// Compares bit patterns, so that -0 and +0 are told apart.
void expect_field(Accepted const& c)
{
    SCOPED_TRACE(std::string("typed: [") + c.typed + "]");
    NumberField const field = parse_number_field(c.typed, 0);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(field.value), std::bit_cast<std::uint32_t>(c.value))
        << field.value << " instead of " << c.value;
    EXPECT_EQ(field.separator, c.separator);
}

TEST(NumberField, DecimalNumbers)
{
    // clang-format off
    Accepted const cases[] = {
        { "", 0.0f, 0 },
        { "    ", 0.0f, 4 },
        { "  12.5  ", 12.5f, 8 },
        { "1 2 3", 123.0f, 5 },
        { "1 2 . 5", 12.5f, 7 },
        { "- 5", -5.0f, 3 },
        { "+5", 5.0f, 2 },
        { "1e3", 1000.0f, 3 },
        { "1D3", 1000.0f, 3 },
        { "1E+3", 1000.0f, 4 },
        { "1 E - 3", 0.001f, 7 },
        { "1E", 1.0f, 2 },
        { "1e-", 1.0f, 3 },
        { ".5", 0.5f, 2 },
        { "-", 0.0f, 1 },
        { ".", 0.0f, 1 },
        { "-0", 0.0f, 2 },
        { "-0.000E7", 0.0f, 8 },
        { "0.00125", 0.00125f, 7 },
        { "\t7\n", 7.0f, 3 },
        { "123456789", 123456792.0f, 9 },
        { "1E-50", 0.0f, 5 },
        { "-1E-50", -0.0f, 6 },
        { "1E-99999", 0.0f, 8 },
        { "0E99999", 0.0f, 7 },
        { "1E-40", 1E-40f, 5 },
        { "-1.4E-45", -0x1p-149f, 8 },
        { "7.1E-46", 0x1p-149f, 7 },
        { "7E-46", 0.0f, 5 },
        { "3.4028235E38", 0x1.fffffep127f, 12 },
    };
    // clang-format on
    for (auto const& c : cases)
        expect_field(c);
}

// The field ends at the first character that does not fit; what follows is
// left for the separator test of the entry statement.
TEST(NumberField, StopsAtTheFirstCharacterThatDoesNotFit)
{
    // clang-format off
    Accepted const cases[] = {
        { "1,2", 1.0f, 1 },
        { "12 , 3", 12.0f, 3 },
        { "--5", 0.0f, 1 },
        { "1.2.3", 1.2f, 3 },
        { "12abc", 12.0f, 2 },
        { "1E5E", 1E5f, 3 },
        { "\"12\"", 0.0f, 0 },
        { "5-", 5.0f, 1 },
    };
    // clang-format on
    for (auto const& c : cases)
        expect_field(c);
}

TEST(NumberField, StartsAtTheGivenIndex)
{
    NumberField const field = parse_number_field("12, 34 ,5", 3);
    EXPECT_EQ(field.value, 34.0f);
    EXPECT_EQ(field.separator, 7u);
    EXPECT_EQ(parse_number_field("12", 2).separator, 2u);
    EXPECT_EQ(parse_number_field("12", 99).separator, 2u);
}

// Only the first 18 significant digits are read; those dropped before the
// point still count for the magnitude.
TEST(NumberField, EighteenSignificantDigits)
{
    // clang-format off
    Accepted const cases[] = {
        { "1234567890123456789", 1234567890123456780.0f, 19 },
        { "123456789012345678901234", 1.23456789012345678e23f, 24 },
        { "0.000000000000000000000123456789", 1.23456789e-22f, 32 },
        // All 20 digits would give the double above 1 + 2^-24 + 2^-53, which
        // rounds up to 1 + 2^-23; the 18 read give 1 + 2^-24, a tie.
        { "1.0000000596046448865", 1.0f, 21 },
    };
    // clang-format on
    for (auto const& c : cases)
        expect_field(c);
}

// The decimal goes to the nearest double first, then to the nearest Single.
// Each of these lies next to a double that is exactly half-way between two
// Singles, on the side away from the even one: the tie then goes to the even
// Single, which is not the Single nearest to the decimal itself.
TEST(NumberField, RoundsThroughTheNearestDouble)
{
    // clang-format off
    Accepted const cases[] = {
        { "1.00000005960464478", 1.0f, 19 },
        { "1.00000017881393432", 0x1.000004p0f, 19 },
        { "2.1019476964872256E-45", 0x1p-148f, 22 },
        { "-2.1019476964872256E-45", -0x1p-148f, 23 },
        { "3.4028235677973362E38", 0x1.fffffep127f, 21 },
    };
    // clang-format on
    for (auto const& c : cases)
        expect_field(c);
}

TEST(NumberField, TypeSuffixes)
{
    // clang-format off
    Accepted const cases[] = {
        { "3%", 3.0f, 2 },
        { "3 % ", 3.0f, 4 },
        { "-32768%", -32768.0f, 7 },
        { "7&", 7.0f, 2 },
        { "-2147483648&", -2147483648.0f, 12 },
        { "1.5#", 1.5f, 4 },
        { "1.5!", 1.5f, 4 },
        { "!", 0.0f, 1 },
        { "3%%", 3.0f, 2 },
    };
    // clang-format on
    for (auto const& c : cases)
        expect_field(c);
}

TEST(NumberField, HexadecimalAndOctalNumbers)
{
    // clang-format off
    Accepted const cases[] = {
        { "&H1F", 31.0f, 4 },
        { " &h1f ", 31.0f, 6 },
        { "&O17", 15.0f, 4 },
        { "&o17", 15.0f, 4 },
        { "&17", 15.0f, 3 },
        { "&HFFFF", -1.0f, 6 },
        { "&H8000", -32768.0f, 6 },
        { "&H7FFF", 32767.0f, 6 },
        { "&H10000", 65536.0f, 7 },
        { "&HFFFFFFFF", -1.0f, 10 },
        { "&H80000000", -2147483648.0f, 10 },
        { "&H-1F", -31.0f, 5 },
        { "&-17", -15.0f, 4 },
        { "&", 0.0f, 1 },
        { "&H", 0.0f, 2 },
        { "&HFFFF&", 65535.0f, 7 },
        { "&HFFFF%", -1.0f, 7 },
        { "&H1F!", 31.0f, 5 },
        { "&H1F#", 31.0f, 5 },
        { "&18", 1.0f, 2 },
        { "&H1 F", 1.0f, 4 },
        { "&H1FG", 31.0f, 4 },
        { "&H123456789", 591751049.0f, 11 },
    };
    // clang-format on
    for (auto const& c : cases)
        expect_field(c);
}

struct Refused {
    char const* typed;
    std::uint16_t code;
};

TEST(NumberField, Faults)
{
    // clang-format off
    Refused const cases[] = {
        { "1E39", error_code::overflow },
        { "-1E39", error_code::overflow },
        { "1E400", error_code::overflow },
        { "1E99999", error_code::overflow },
        { "9999999999999999999999999999999999999999", error_code::overflow },
        // The nearest double is half-way between the largest Single and 2^128.
        { "3.4028235677973366E38", error_code::overflow },
        { "1E39%", error_code::overflow },
        { "2.5%", error_code::type_mismatch },
        { "40000%", error_code::type_mismatch },
        { "-32769%", error_code::type_mismatch },
        { "1E2%", error_code::type_mismatch },
        { "%", error_code::type_mismatch },
        { "-%", error_code::type_mismatch },
        { "2147483648&", error_code::type_mismatch },
        { "1.0&", error_code::type_mismatch },
        { "&H10000%", error_code::type_mismatch },
        { "&H-8001%", error_code::type_mismatch },
    };
    // clang-format on
    for (auto const& c : cases) {
        SCOPED_TRACE(std::string("typed: [") + c.typed + "]");
        try {
            parse_number_field(c.typed, 0);
            ADD_FAILURE() << "accepted";
        } catch (RunTimeError const& error) {
            EXPECT_EQ(error.code(), c.code);
        }
    }
}

TEST(NumberField, FaultCarriesTheCallersStep)
{
    for (FailingStep const step : { number_field_step, FailingStep("another step") }) {
        try {
            parse_number_field("1E39", 0, step);
            ADD_FAILURE() << "accepted";
        } catch (RunTimeError const& error) {
            EXPECT_EQ(error.where(), step);
        }
        try {
            parse_number_field("&H1FFFF%", 0, step);
            ADD_FAILURE() << "accepted";
        } catch (RunTimeError const& error) {
            EXPECT_EQ(error.where(), step);
        }
    }
}

TEST(NumberField, LongLinesDoNotOverflowTheCounters)
{
    std::string const many_digits(100000, '9');
    EXPECT_THROW(parse_number_field(many_digits, 0), RunTimeError);
    std::string const tiny = "." + std::string(100000, '0') + "1";
    EXPECT_EQ(parse_number_field(tiny, 0).value, 0.0f);
    std::string const exponent = "1E-" + std::string(100000, '9');
    EXPECT_EQ(parse_number_field(exponent, 0).value, 0.0f);
    std::string const hex = "&H" + std::string(100000, 'F');
    EXPECT_EQ(parse_number_field(hex, 0).value, -1.0f);
}

}
}
