/*
 * Checks the glyph pictures of the font and the way back from pixels to characters. Some tests
 * look at the glyph bytes directly, 16 rows of 8 pixels each. Others write characters to a console
 * page and let read_cell or read_text recognise them by comparing pixels, which works only if the
 * pictures differ from one another. The last test maps character codes to UTF-8 strings.
 */
#include <set>

#include "console_fixture.h"
#include "ground/font.h"

namespace zembriol::testing {
namespace {

// The top bit is the leftmost pixel, so 0x80 shifted right by x tests column x. The drawing
// appears in the trace of a failed check.
std::string picture(Glyph const& glyph)
{
    std::string rows;
    for (auto bits : glyph) {
        for (int x = 0; x < 8; ++x)
            rows += (bits & (0x80 >> x)) ? '#' : '.';
        rows += '\n';
    }
    return rows;
}

int count_bits(Glyph const& glyph)
{
    int n = 0;
    for (auto bits : glyph)
        n += __builtin_popcount(bits);
    return n;
}

TEST(FontTest, KeyGlyphsHaveTheirShapes)
{
    auto const& font = vga_font();
    Glyph full {};
    full.fill(0xFF);
    EXPECT_EQ(font[219], full);
    Glyph lower {};
    for (std::size_t row = 8; row < 16; ++row)
        lower[row] = 0xFF;
    EXPECT_EQ(font[220], lower);
    for (int blank : { 0, 32, 255 })
        EXPECT_EQ(count_bits(font[static_cast<std::size_t>(blank)]), 0) << blank;

    // An A: a narrow apex, a full crossbar, two legs down to the baseline.
    Glyph const& a = font['A'];
    SCOPED_TRACE(picture(a));
    int apex = 0;
    while (a[static_cast<std::size_t>(apex)] == 0)
        ++apex;
    // The loop has stopped at the first row with a lit pixel.
    EXPECT_LE(__builtin_popcount(a[static_cast<std::size_t>(apex)]), 2);
    bool crossbar = false;
    for (auto bits : a)
        crossbar = crossbar || __builtin_popcount(bits) >= 6;
    EXPECT_TRUE(crossbar);
    // Counting columns from 0, the left leg fills columns 0 and 1 of row 11 and the right leg
    // columns 5 and 6. The mask 0x38 covers columns 2 to 4 between them.
    EXPECT_EQ(a[11] & 0xC0, 0xC0);
    EXPECT_EQ(a[11] & 0x06, 0x06);
    EXPECT_EQ(a[11] & 0x38, 0) << "open between the legs";

    // The superscript two sits in the upper half of the cell.
    Glyph const& two = font[253];
    SCOPED_TRACE(picture(two));
    int upper = 0, lower_half = 0;
    for (std::size_t row = 0; row < 16; ++row)
        (row < 8 ? upper : lower_half) += __builtin_popcount(two[row]);
    EXPECT_GT(upper, 8);
    EXPECT_EQ(lower_half, 0);
}

TEST(FontTest, EveryVisibleCodeHasAGlyphOfItsOwn)
{
    auto const& font = vga_font();
    std::set<Glyph> seen;
    // Codes 0, 32 and 255 are blank and would share one picture. The range 1 to 254 without 32
    // gives the 253 expected below.
    for (int code = 1; code < 255; ++code) {
        if (code == 32)
            continue;
        EXPECT_GT(count_bits(font[static_cast<std::size_t>(code)]), 0) << code;
        seen.insert(font[static_cast<std::size_t>(code)]);
    }
    EXPECT_EQ(seen.size(), 253u) << "no two codes share a picture";
}

TEST_F(ConsoleTest, ReadCellGivesBackEveryCodeInEveryColour)
{
    // The whole set is written before any of it is read, so a write that spoils a neighbour is
    // noticed. Code 255 lands on row 4, column 16. Colours run from 1 to 15 because colour 0 would
    // leave a blank cell.
    for (int code = 0; code < 256; ++code) {
        int row = 1 + code / 80, column = 1 + code % 80;
        console.screen().set_color(1 + code % 15);
        console.screen().locate(row, column);
        // An echo draws control codes as symbols, where write_char would act on some of them.
        console.write_echo(static_cast<std::uint8_t>(code), EchoTarget::screen_only);
    }
    for (int code = 0; code < 256; ++code) {
        CellReading cell = read_cell(console.page(), 1 + code / 80, 1 + code % 80);
        if (code == 0 || code == 32 || code == 255) {
            EXPECT_EQ(cell.kind, CellReading::Kind::blank) << code;
            continue;
        }
        ASSERT_EQ(cell.kind, CellReading::Kind::glyph) << code;
        EXPECT_EQ(cell.code, code);
        EXPECT_EQ(cell.color, 1 + code % 15);
    }
}

TEST_F(ConsoleTest, ReadCellCallsMixedColoursAndDrawingOther)
{
    console.screen().locate(2, 2);
    console.write_text("AB");
    plot(8, 16, 3);  // a second colour in the cell of A
    EXPECT_EQ(read_cell(console.page(), 2, 2).kind, CellReading::Kind::other);
    // Restores the first pixel, so the next check depends on the stray one alone.
    plot(8, 16, 0);
    plot(9, 16 + 15, 15);  // a stray pixel of the same colour
    EXPECT_EQ(read_cell(console.page(), 2, 2).kind, CellReading::Kind::other);
    EXPECT_EQ(read_text(console.page(), 2, 1, 4), " ?B ");
}

TEST(PageTextTest, CodePageToUtf8)
{
    struct Case {
        std::uint8_t code;
        std::string_view utf8;
    };
    Case const cases[] = {
        { 0, " " },
        { 1, "\u263A" },
        { 'A', "A" },
        { 127, "\u2302" },
        { 0x80, "\u00C7" },
        { 0xB3, "\u2502" },
        { 0xDB, "\u2588" },
        { 0xE1, "\u00DF" },
        { 0xFD, "\u00B2" },
        { 0xFF, "\u00A0" },
    };
    for (auto const& c : cases)
        EXPECT_EQ(cp437_to_utf8(c.code), c.utf8) << int(c.code);
    std::set<std::string> distinct;
    // Starts at 1 because code 0 becomes a space just as 32 does. Code 255 stays distinct as a
    // no-break space.
    for (int code = 1; code < 256; ++code)
        distinct.insert(cp437_to_utf8(static_cast<std::uint8_t>(code)));
    EXPECT_EQ(distinct.size(), 255u);
}

}
}
