// The exact value of the readings as typed: the number field's exact
// reading of a text, and the three formulas in exact rational arithmetic,
// against integer arithmetic of their own and a table of ties.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "numeric/decimal_digits.h"
#include "numeric/exact_number.h"
#include "numeric/number_field.h"
#include "numeric/picture.h"

namespace zembriol {
namespace {

// Wide enough for every product of the readings below.
__extension__ using Wide = __int128;

ExactNumber exact_of(std::string_view text)
{
    auto const field = parse_number_field(text, 0);
    EXPECT_EQ(field.separator, text.size()) << text;
    return field.exact;
}

TEST(ExactReading, EveryTypedDigitIsKept)
{
    struct Case {
        char const* text;
        ExactNumber exact;
    };
    Case const cases[] = {
        { "2.000", { false, "2000", -3 } },
        { "0.05", { false, "5", -2 } },
        { "-1.5E3", { true, "15", 2 } },
        { " 1 2 . 5 ", { false, "125", -1 } },
        { "123456789012345678901234", { false, "123456789012345678901234", 0 } },
        { ".000000000000000000001234567890123456789", { false, "1234567890123456789", -39 } },
        { "-0", {} },
        { "0.000", {} },
        { "&H10", { false, "16", 0 } },
        { "&HFFFF", { true, "1", 0 } },  // read as a 16-bit integer
        { "12%", { false, "12", 0 } },
        { "4d-2", { false, "4", -2 } },
    };
    for (auto const& c : cases)
        EXPECT_EQ(exact_of(c.text), c.exact) << c.text;
}

// A reading of up to six digits with up to four decimals, and its value as
// a fraction of integers.
struct Reading {
    std::string text;
    Wide numerator;
    Wide denominator;
};

Reading random_reading(std::mt19937_64& random, bool may_be_negative)
{
    auto const digits = std::uniform_int_distribution<int>(1, 999999)(random);
    auto const decimals = std::uniform_int_distribution<int>(0, 4)(random);
    bool const negative = may_be_negative && random() % 4 == 0;
    auto text = std::to_string(digits);
    if (decimals > 0) {
        text.insert(0, static_cast<std::size_t>(std::max(0, decimals + 1 - static_cast<int>(text.size()))), '0');
        text.insert(text.size() - static_cast<std::size_t>(decimals), ".");
    }
    Wide denominator = 1;
    for (int i = 0; i < decimals; ++i)
        denominator *= 10;
    return { (negative ? "-" : "") + text, negative ? -digits : digits, denominator };
}

// numerator / denominator rounded to `places` decimals, a half away from
// zero, as text: the reference the exact formulas are held to. A negative
// value keeps its sign when it rounds to zero, as the picture writes it.
std::string reference(Wide numerator, Wide denominator, int places)
{
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    bool const negative = numerator < 0;
    Wide magnitude = negative ? -numerator : numerator;
    for (int i = 0; i < places; ++i)
        magnitude *= 10;
    Wide rounded = (2 * magnitude + denominator) / (2 * denominator);
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(rounded % 10)));
        rounded /= 10;
    } while (rounded > 0);
    if (digits.size() <= static_cast<std::size_t>(places))
        digits.insert(0, static_cast<std::size_t>(places) + 1 - digits.size(), '0');
    if (places > 0)
        digits.insert(digits.size() - static_cast<std::size_t>(places), ".");
    return (negative ? "-" : "") + digits;
}

// The exact value through a picture wide enough for every value here.
std::string shown(std::optional<DecimalDigits> const& value, int places)
{
    EXPECT_TRUE(value);
    if (!value)
        return {};
    auto text = format_using(places == 0 ? "################" : "############.###", *value);
    return text.substr(text.find_first_not_of(' '));
}

TEST(ExactFormulas, AgreeWithIntegerArithmeticOnRandomReadings)
{
    std::mt19937_64 random(20261225);
    for (int round = 0; round < 20000; ++round) {
        auto const a = random_reading(random, true);
        auto const b = random_reading(random, true);
        SCOPED_TRACE(a.text + " " + b.text);
        auto const first = exact_of(a.text);
        auto const second = exact_of(b.text);
        // a / b
        EXPECT_EQ(shown(exact_tensile_strength(first, second), 0),
            reference(a.numerator * b.denominator, a.denominator * b.numerator, 0));
        // (b - a) * 100 / a and (a - b) * 100 / a
        Wide const difference = b.numerator * a.denominator - a.numerator * b.denominator;
        Wide const over = a.numerator * b.denominator;
        EXPECT_EQ(shown(exact_elongation(first, second), 3),
            reference(difference * 100 * a.denominator, over * a.denominator, 3));
        EXPECT_EQ(shown(exact_reduction(first, second), 3),
            reference(-difference * 100 * a.denominator, over * a.denominator, 3));
        // The same values with twenty more zeros make divisors too long
        // for 64-bit arithmetic, and must give the same digits.
        auto const longer = [](std::string const& text) {
            return text + (text.find('.') == std::string::npos ? "." : "") + std::string(20, '0');
        };
        auto const long_first = exact_of(longer(a.text));
        auto const long_second = exact_of(longer(b.text));
        EXPECT_EQ(exact_tensile_strength(long_first, long_second), exact_tensile_strength(first, second));
        EXPECT_EQ(exact_elongation(long_first, long_second), exact_elongation(first, second));
    }
}

TEST(ExactFormulas, TiesRoundAwayFromZeroAsThePictureRounds)
{
    struct Case {
        std::optional<DecimalDigits> (*formula)(ExactNumber const&, ExactNumber const&);
        char const* first;
        char const* second;
        char const* picture;
        char const* shown;
    };
    Case const cases[] = {
        { exact_tensile_strength, "1", "2", "####,##", "      1" },  // 0.5
        { exact_tensile_strength, "-5", "2", "####,##", "     -3" },  // -2.5
        { exact_tensile_strength, "49577", "1.6643", "####,##", " 29,788" },  // just below a half
        { exact_elongation, "8", "8.00004", "##.###", " 0.001" },  // 0.0005
        { exact_reduction, "8", "8.00004", "##.###", "-0.001" },  // -0.0005
        { exact_elongation, "8", "9.171", "##.###", "14.638" },  // 14.6375
        { exact_elongation, "2.000", "2.46", "##.###", "23.000" },
        { exact_elongation, "3", "3.0000000000000000000000000001", "##.###", " 0.000" },
        { exact_elongation, "0.2003", "0.20631", "##.###", " 3.000" },  // 3.00049925...
        { exact_elongation, "2", "1e-30000", "##.###", "%-100.000" },  // -99.99...95 and 30000 digits more
        { exact_elongation, "1e-30000", "2", "##.###", "% 2.000E+30002" },  // the exponent form
    };
    for (auto const& c : cases) {
        auto const value = c.formula(exact_of(c.first), exact_of(c.second));
        ASSERT_TRUE(value) << c.first << " " << c.second;
        EXPECT_EQ(format_using(c.picture, *value), c.shown) << c.first << " " << c.second;
    }
    EXPECT_FALSE(exact_tensile_strength(exact_of("1"), exact_of("0")));
}

}
}
