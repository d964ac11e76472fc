/*
 * Checks how a graphics page becomes terminal output, from single colours through the look of one
 * cell to the escape sequences of a whole screen. The cell and screen tests paint glyphs or pixels
 * into a blank page and compare the exact text and colours that result.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ground/font.h"
#include "ground/page_cells.h"
#include "platform/terminal/terminal_cells.h"
#include "platform/terminal/terminal_colors.h"
#include "platform/terminal/terminal_screen.h"

namespace zembriol {
namespace {

std::unique_ptr<Page> blank_page() { return std::make_unique<Page>(); }

// Row and column count from 1, pixels within the cell from 0, and both corners are included.
void fill_pixels(Page& page, int row, int column, int x0, int y0, int x1, int y1, ColorIndex color)
{
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x)
            page.at((column - 1) * cell_width + x, (row - 1) * cell_height + y) = color;
    }
}

TEST(TerminalColors, DefaultPaletteGoesToTheSameColoursNotTheSameIndices)
{
    // ANSI has red in bit 0 and blue in bit 2, the palette the other way round, so these bits
    // trade places: 1 becomes 4, 3 becomes 6, and 5 stays.
    int const expected[16] = { 0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15 };
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(nearest_ansi_color(default_palette[static_cast<std::size_t>(i)]), expected[i])
            << "palette entry " << i;
    EXPECT_EQ(nearest_ansi_color({ 60, 60, 0 }), 11);  // a reprogrammed entry: the colour decides
    // Entry 14 maps to ANSI 11, a bright colour, hence 90 + 3; entry 1 maps to 4, hence 40 + 4.
    EXPECT_EQ(foreground_parameters(ColorMode::ansi16, default_palette[14]), "93");
    EXPECT_EQ(background_parameters(ColorMode::ansi16, default_palette[1]), "44");
    EXPECT_EQ(foreground_parameters(ColorMode::direct, default_palette[6]), "38;2;170;85;0");
}

// An unknown value falls back to the sixteen colours just as a missing one does.
TEST(TerminalColors, ColortermDecidesDirectColour)
{
    EXPECT_EQ(color_mode_from(std::string("truecolor")), ColorMode::direct);
    EXPECT_EQ(color_mode_from(std::string("24bit")), ColorMode::direct);
    EXPECT_EQ(color_mode_from(std::string("yes")), ColorMode::ansi16);
    EXPECT_EQ(color_mode_from(std::nullopt), ColorMode::ansi16);
}

TEST(TerminalCells, EachKindOfCell)
{
    auto page = blank_page();
    auto const& font = vga_font();
    paint_glyph(*page, 1, 1, font['A'], 14);
    paint_glyph(*page, 1, 2, font[0x82], 10);  // é
    fill_pixels(*page, 1, 3, 0, 5, 7, 5, 9);  // a one-pixel line across the cell
    fill_pixels(*page, 1, 4, 0, 0, 7, 7, 4);  // the upper half filled
    fill_pixels(*page, 1, 5, 0, 0, 3, 15, 4);  // the left half filled
    // The editing cursor (a full block, exclusive-or) over a letter: the
    // letter in reverse.
    paint_glyph(*page, 1, 6, font['K'], 7);
    // 7 xor 7 clears the letter's pixels to 0 and the rest become 7, hence the swapped colours
    // expected below.
    xor_glyph(*page, 1, 6, font[219], 7);
    // Two colours: the one with more pixels.
    fill_pixels(*page, 1, 7, 0, 0, 7, 3, 2);
    // One pixel against 32: it still sets dot 7, but colour 2 wins the foreground.
    fill_pixels(*page, 1, 7, 0, 15, 0, 15, 5);

    struct Expected {
        int column;
        char const* text;
        Rgb6 foreground, background;
    };
    auto const& p = default_palette;
    // clang-format off
    Expected const cases[] = {
        { 1, "A", p[14], p[0] },
        { 2, "\u00e9", p[10], p[0] },
        { 3, "\u2812", p[9], p[0] },  // braille dots 2 and 5
        { 4, "\u2580", p[4], p[0] },
        { 5, "\u258c", p[4], p[0] },
        { 6, "K", p[0], p[7] },
        { 7, "\u2849", p[2], p[0] },  // dots 1, 4 and 7
        { 8, " ", p[0], p[0] },
    };
    // clang-format on
    for (auto const& c : cases) {
        // Column 8 was left unpainted and must come out as a space.
        auto const look = look_of_cell(*page, 1, c.column);
        EXPECT_EQ(look.characters(), c.text) << "column " << c.column;
        EXPECT_EQ(look.foreground, c.foreground) << "column " << c.column;
        EXPECT_EQ(look.background, c.background) << "column " << c.column;
    }
}

TEST(TerminalScreen, DrawsEverythingOnceThenOnlyChanges)
{
    auto page = blank_page();
    auto const& font = vga_font();
    paint_glyph(*page, 5, 10, font['X'], 15);
    TerminalScreen screen(ColorMode::ansi16);

    std::string first;
    screen.render(*page, first);
    EXPECT_NE(first.find("\x1b[2J"), std::string::npos);
    EXPECT_NE(first.find("X"), std::string::npos);

    // The same page again must add nothing at all.
    std::string unchanged;
    screen.render(*page, unchanged);
    EXPECT_EQ(unchanged, "");

    paint_glyph(*page, 5, 11, font['Y'], 15);
    paint_glyph(*page, 5, 13, font['Z'], 15);
    std::string changed;
    screen.render(*page, changed);
    // Y goes where the cursor stands after X, with the colour already set;
    // Z one cell further on.
    EXPECT_EQ(changed, "\x1b[5;11HY\x1b[CZ");

    // After `forget` the next render clears and draws in full, so the gap at column 12 is now a
    // written space instead of a cursor move.
    screen.forget();
    std::string again;
    screen.render(*page, again);
    EXPECT_NE(again.find("\x1b[2J"), std::string::npos);
    EXPECT_NE(again.find("XY Z"), std::string::npos);
}

TEST(TerminalScreen, NoticeIsCutToTheWidth)
{
    TerminalScreen screen(ColorMode::direct);
    std::string out;
    screen.render_notice("\u00e9abcdef", { 5, 3 }, out);
    EXPECT_EQ(out, "\x1b[0m\x1b[2J\x1b[1;1H\u00e9abc");
    // 80 by 30 is the smallest size that fits, and each side counts alone: 120 columns do not make
    // up for a missing row.
    EXPECT_TRUE(holds_grid({ 80, 30 }));
    EXPECT_FALSE(holds_grid({ 79, 30 }));
    EXPECT_FALSE(holds_grid({ 120, 29 }));
    EXPECT_TRUE(holds_grid({ 0, 0 }));  // a terminal that gives no size
}

}
}
