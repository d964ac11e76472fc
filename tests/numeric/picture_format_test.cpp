#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string_view>

#include "ground/run_time_error.h"
#include "numeric/picture.h"

namespace zembriol {
namespace {

std::uint16_t error_of(std::string_view picture, Single value)
{
    try {
        format_using(picture, value);
    } catch (RunTimeError const& error) {
        return error.code();
    }
    return 0;
}

struct BothPictures {
    Single value;
    std::string_view strength;  // through "####,##"
    std::string_view percent;  // through "##.###"
};

TEST(FormatUsing, ThroughTheApplicationsPictures)
{
    // clang-format off
    constexpr BothPictures cases[] = {
        { 0.0f, "      0", " 0.000" },
        { -0.0f, "      0", " 0.000" },
        { 0.4f, "      0", " 0.400" },
        { -0.4f, "     -0", "-0.400" },
        { 0.5f, "      1", " 0.500" },
        { -0.5f, "     -1", "-0.500" },
        { 0.0004f, "      0", " 0.000" },
        { -0.0004f, "     -0", "-0.000" },
        { 1.0625f, "      1", " 1.063" },
        { -3.25f, "     -3", "-3.250" },
        { 9.9996f, "     10", "10.000" },
        { -9.9996f, "    -10", "%-10.000" },
        { 25.0f, "     25", "25.000" },
        { 99.9996f, "    100", "%100.000" },
        { -15.0f, "    -15", "%-15.000" },
        { 1234.5f, "  1,235", "%1234.500" },
        { 52000.0f, " 52,000", "%52000.000" },
        { 52000.5f, " 52,001", "%52000.500" },
        { -52000.0f, "-52,000", "%-52000.000" },
        { 999999.0f, "999,999", "%999999.000" },
        { -999999.0f, "%-999,999", "%-1.000E+06" },
        { 1000000.0f, "%1,000,000", "% 1.000E+06" },
        { 1234567.0f, "%1,234,567", "% 1.235E+06" },
        { 123456789.0f, "%123,456,792", "% 1.235E+08" },
        { -123456789.0f, "%-123457E+03", "%-1.235E+08" },
        { -825386.45f, "%-825,386", "%-8.254E+05" },
        { 1000000000.0f, "% 100000E+04", "% 1.000E+09" },
        { 1E+20f, "% 100000E+15", "% 1.000E+20" },
        { 3.4028235E+38f, "% 340282E+33", "% 3.403E+38" },
        { -3.4028235E+38f, "%-340282E+33", "%-3.403E+38" },
        { 1E-30f, "      0", " 0.000" },  // a quotient that underflowed to a tiny value
    };
    // clang-format on
    for (auto const& c : cases) {
        EXPECT_EQ(format_using("####,##", c.value), c.strength) << c.value;
        EXPECT_EQ(format_using("##.###", c.value), c.percent) << c.value;
    }
}

struct PictureCase {
    std::string_view picture;
    Single value;
    std::string_view field;
};

TEST(FormatUsing, RoundingAtTheLastShownPlace)
{
    // clang-format off
    constexpr PictureCase cases[] = {
        { "##.###", 12.3456f, "12.346" },
        { "##.###", 99.999f, "99.999" },
        { "##.###", -99.999f, "%-99.999" },
        { "##.###", 99.9994f, "99.999" },
        { "##.###", 2.0005f, " 2.000" },  // the nearest Single lies just below the half
        { "##.###", 0.0005f, " 0.001" },  // and this one just above it
        { "##.###", 0.0006f, " 0.001" },
        { "##.###", 0.00049f, " 0.000" },
        { "##", 0.6f, " 1" },
        { "##", -0.6f, "-1" },
        { "##", 0.004f, " 0" },
        { "##", 9.5f, "10" },
        { "##", 99.5f, "%100" },
    };
    // clang-format on
    for (auto const& c : cases)
        EXPECT_EQ(format_using(c.picture, c.value), c.field) << c.picture << " " << c.value;
}

// Pictures of the same make as the Application's: the same rules at other sizes.
TEST(FormatUsing, OtherPicturesOfTheSameMake)
{
    // clang-format off
    constexpr PictureCase cases[] = {
        { "#,###,###.##", 1234567.0f, "1,234,567.00" },
        { "#,###,###.##", 12.5f, "       12.50" },
        { "#,###,###.##", -0.25f, "       -0.25" },
        { "##,", 1000.0f, "%1,000" },     // a comma at the end still groups and counts
        { "###.", 3.0f, "  3." },         // a point with no places after it
        { "###.", 123456789.0f, "% 12.E+07" },
        { "##", 100000.0f, "%100000" },   // four too many: still in full
        { "##", 1000000.0f, "% 1E+06" },  // five too many: exponent form
        { "########################", 3.4028235E+38f, "% 34028234663852890000000E+16" },
        { "###,###,###,###,###,###", 1E+20f, "%100,000,002,004,087,700,000" },
        { "#######################,", 1E+21f, "% 10000000200408770000000E-01" },  // grouping can leave E below M
        { "##.#####################", 1.0f, " 1.000000000000000000000" },
        { "##.#####################", 0.1f, " 0.100000001490116100000" },  // 16 digits of the binary value
    };
    // clang-format on
    for (auto const& c : cases)
        EXPECT_EQ(format_using(c.picture, c.value), c.field) << c.picture << " " << c.value;
}

// m * 2^-13 with m odd has the 17 exact digits m * 5^13, ending in 5. With an
// even 16th digit a half-to-even rounding (printf's) would round down; the
// expansion rounds the half up.
TEST(FormatUsing, HalfAtTheSixteenthDigitRoundsUp)
{
    // clang-format off
    constexpr PictureCase cases[] = {
        { "####.############", 8388605.0f / 8192.0f, "1023.999633789063" },   // 1023.9996337890625
        { "####.############", 8388601.0f / 8192.0f, "1023.999145507813" },   // 1023.9991455078125
        { "####.############", -8388597.0f / 8192.0f, "%-1023.998657226563" },  // -1023.9986572265625
        { "##########.######", 8388605.0f / 8192.0f, "      1023.999634" },
    };
    // clang-format on
    for (auto const& c : cases)
        EXPECT_EQ(format_using(c.picture, c.value), c.field) << c.picture;
}

TEST(FormatUsing, RefusedPicturesRaiseIllegalFunctionCall)
{
    // clang-format off
    constexpr std::string_view refused[] = {
        "",                            // empty
        "abc",                         // no field
        ".##",                         // no position before the point
        "#.##",                        // one position before the point
        "#",
        ",##",                         // text before the field
        "##x",                         // text after it
        "$##.##",
        "##.#,#",                      // a comma among the decimal places
        "##.##.#",
        "#########################",   // 25 positions
        "##########.##############",   // 25 with the point
    };
    // clang-format on
    for (auto picture : refused)
        EXPECT_EQ(error_of(picture, 1.0f), error_code::illegal_function_call) << '"' << picture << '"';
    EXPECT_EQ(error_of("########################", 1.0f), 0);  // 24 positions are allowed
    EXPECT_EQ(error_of("##########.#############", 1.0f), 0);
}

TEST(FormatUsing, NonFiniteValuesRaiseOverflow)
{
    // clang-format off
    constexpr Single values[] = {
        std::numeric_limits<Single>::infinity(),
        -std::numeric_limits<Single>::infinity(),
        std::numeric_limits<Single>::quiet_NaN(),
        std::bit_cast<Single>(std::uint32_t { 0xFF800001 }),  // a negative signalling NaN
    };
    // clang-format on
    for (auto value : values) {
        EXPECT_EQ(error_of("##.###", value), error_code::overflow);
        EXPECT_EQ(error_of("", value), error_code::illegal_function_call);  // the picture is checked first
    }
}

}
}
