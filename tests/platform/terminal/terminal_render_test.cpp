#include <gtest/gtest.h>

#include <memory>

#include "ground/font.h"
#include "ground/page_cells.h"
#include "platform/terminal/terminal_ascii.h"
#include "platform/terminal/terminal_cells.h"
#include "platform/terminal/terminal_colors.h"
#include "platform/terminal/terminal_screen.h"

namespace zembriol {
namespace {

std::unique_ptr<Page> blank_page() { return std::make_unique<Page>(); }

void fill_pixels(Page& page, int row, int column, int x0, int y0, int x1, int y1, ColorIndex color)
{
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x)
            page.at((column - 1) * cell_width + x, (row - 1) * cell_height + y) = color;
    }
}

TEST(TerminalColors, DefaultPaletteGoesToTheSameColoursNotTheSameIndices)
{
    int const expected[16] = { 0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15 };
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(nearest_ansi_color(default_palette[static_cast<std::size_t>(i)]), expected[i])
            << "palette entry " << i;
    EXPECT_EQ(nearest_ansi_color({ 60, 60, 0 }), 11);  // a reprogrammed entry: the colour decides
    EXPECT_EQ(foreground_parameters(ColorMode::ansi16, default_palette[14]), "93");
    EXPECT_EQ(background_parameters(ColorMode::ansi16, default_palette[1]), "44");
    EXPECT_EQ(foreground_parameters(ColorMode::direct, default_palette[6]), "38;2;170;85;0");
}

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
    xor_glyph(*page, 1, 6, font[219], 7);
    // Two colours: the one with more pixels.
    fill_pixels(*page, 1, 7, 0, 0, 7, 3, 2);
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
    TerminalSize const whole { 80, 30 };

    std::string first;
    screen.render(*page, whole, first);
    EXPECT_NE(first.find("\x1b[2J"), std::string::npos);
    EXPECT_NE(first.find('X'), std::string::npos);

    std::string unchanged;
    screen.render(*page, whole, unchanged);
    EXPECT_EQ(unchanged, "");

    paint_glyph(*page, 5, 11, font['Y'], 15);
    paint_glyph(*page, 5, 13, font['Z'], 15);
    std::string changed;
    screen.render(*page, whole, changed);
    // Y goes where the cursor stands after X, with the colour already set;
    // Z one cell further on.
    EXPECT_EQ(changed, "\x1b[5;11HY\x1b[CZ");

    screen.forget();
    std::string again;
    screen.render(*page, whole, again);
    EXPECT_NE(again.find("\x1b[2J"), std::string::npos);
    EXPECT_NE(again.find("XY Z"), std::string::npos);
}

// Text on rows 5, 7, 14 and 22 between columns 20 and 60, as on the menu.
WrittenCells menu_like_text()
{
    WrittenCells written {};
    for (int row : { 5, 7, 14, 22 }) {
        for (int column = 20; column <= 60; ++column)
            written[static_cast<std::size_t>((row - 1) * grid_columns + column - 1)] = 1;
    }
    return written;
}

TEST(TerminalViewport, TheCursorInViewWithTheMostTextMovingOnlyWhenTheCursorLeaves)
{
    struct Case {
        TerminalSize size;
        TextCell cursor;
        std::optional<Viewport> kept;
        Viewport previous;
        Viewport expected;
    };
    auto const written = menu_like_text();
    // clang-format off
    Case const cases[] = {
        { { 80, 30 }, { 29, 1 }, {}, {}, { 1, 30, 80, 1 } },
        { { 0, 0 }, { 29, 1 }, {}, {}, { 1, 30, 80, 1 } },                   // no size reported
        // A new screen: of the places that show rows 5 to 22, the nearest.
        { { 80, 24 }, { 22, 45 }, {}, { 7, 23, 80, 1 }, { 5, 23, 80, 1 } },
        { { 80, 24 }, { 22, 45 }, {}, { 1, 23, 80, 1 }, { 1, 23, 80, 1 } },
        // The same screen: the kept place while it holds the cursor.
        { { 80, 24 }, { 22, 45 }, Viewport { 6, 23, 80, 1 }, {}, { 6, 23, 80, 1 } },
        // The cursor leaves it: the place with the most text that holds it.
        { { 80, 24 }, { 28, 1 }, Viewport { 1, 23, 80, 1 }, { 1, 23, 80, 1 }, { 6, 23, 80, 1 } },
        // Narrower than the grid: by half widths, the last one ending at column 80.
        { { 60, 20 }, { 10, 62 }, {}, {}, { 4, 19, 60, 21 } },
        { { 60, 20 }, { 10, 62 }, Viewport { 4, 19, 60, 1 }, {}, { 4, 19, 60, 21 } },
        { { 40, 20 }, { 25, 54 }, Viewport { 5, 19, 40, 41 }, {}, { 7, 19, 40, 41 } },  // down, not sideways
        { { 40, 20 }, { 22, 45 }, {}, {}, { 4, 19, 40, 21 } },
        { { 40, 20 }, { 22, 81 }, {}, {}, { 4, 19, 40, 41 } },             // a wrap pending
        { { 40, 20 }, { 10, 60 }, {}, {}, { 4, 19, 40, 41 } },             // room to type, not the most text
        { { 79, 30 }, { 30, 80 }, {}, {}, { 2, 29, 79, 2 } },              // the notice takes a row
        { { 100, 1 }, { 5, 1 }, {}, {}, { 1, 0, 80, 1 } },                 // only the notice
    };
    // clang-format on
    for (auto const& c : cases) {
        auto const view = viewport_for(c.size, c.cursor, written, c.kept, c.previous);
        EXPECT_EQ(view, c.expected) << c.size.columns << "x" << c.size.rows << ", cursor " << c.cursor.row << ","
                                    << c.cursor.column << " -> " << view.first_row << "," << view.rows << ","
                                    << view.columns << "," << view.first_column;
    }
    EXPECT_TRUE(holds_grid({ 80, 30 }));
    EXPECT_FALSE(holds_grid({ 79, 30 }));
    EXPECT_FALSE(holds_grid({ 120, 29 }));
}

TEST(TerminalViewport, TheNoticeFitsEveryWidthAndNamesBothSizes)
{
    for (int columns = 40; columns <= 100; ++columns) {
        TerminalSize const size { columns, 24 };
        auto const notice = size_notice(size, viewport_for(size, { 12, 1 }, {}, std::nullopt, {}));
        EXPECT_LE(notice.size(), static_cast<std::size_t>(columns - 1)) << notice;
        EXPECT_NE(notice.find(std::to_string(columns) + "x24"), std::string::npos) << notice;
        EXPECT_NE(notice.find("80x30"), std::string::npos) << notice;
    }
    EXPECT_EQ(
        size_notice({ 80, 24 }, { 7, 23, 80 }), "This terminal is 80x24; the page needs 80x30. Showing rows 7-29.");
    EXPECT_EQ(size_notice({ 60, 20 }, { 4, 19, 60, 21 }), "Terminal 60x20, page needs 80x30: rows 4-22, columns 21-80");
}

TEST(TerminalScreen, ALineDrawnOnIntoTheNextCellReshapesTheCellItLeaves)
{
    auto page = blank_page();
    fill_pixels(*page, 5, 10, 2, 3, 7, 3, 12);  // a short line to the cell's right edge: a speck alone
    page->mark_all();
    page->touch();
    TerminalScreen screen(ColorMode::ansi16, CharacterSet::ascii);
    std::string first;
    screen.render(*page, { 80, 30 }, first);
    EXPECT_NE(first.find("         \x1b[91m."), std::string::npos) << testing::PrintToString(first);
    // It runs on into the next cell, and only that cell is marked.
    fill_pixels(*page, 5, 11, 0, 3, 5, 3, 12);
    page->mark_cells(5, 11, 11);
    page->touch();
    std::string changed;
    screen.render(*page, { 80, 30 }, changed);
    EXPECT_EQ(changed, "\x1b[5;10H--");
}

TEST(TerminalScreen, ASmallTerminalGetsTheRowsInViewAndTheNoticeBelowThem)
{
    auto page = blank_page();
    auto const& font = vga_font();
    paint_glyph(*page, 20, 2, font['Q'], 15);
    page->display_cursor = { 20, 3 };
    TerminalScreen screen(ColorMode::ansi16);
    std::string out;
    screen.render(*page, { 40, 10 }, out);
    // Rows 12 to 20 on the terminal's rows 1 to 9: row 20 on the ninth.
    auto const ninth = out.find("\x1b[9;1H"), letter = out.find('Q'), tenth = out.find("\x1b[10;1H");
    EXPECT_TRUE(ninth < letter && letter < tenth) << out;
    EXPECT_NE(out.find("\x1b[10;1H\x1b[0m40x10: rows 12-20, cols 1-40 of 80x30"), std::string::npos) << out;
}

TEST(TerminalAscii, TheLocaleNamesTheCharacterSet)
{
    struct Case {
        char const* lc_all;
        char const* lc_ctype;
        char const* lang;
        CharacterSet expected;
    };
    // clang-format off
    Case const cases[] = {
        { nullptr, nullptr, "en_US.UTF-8", CharacterSet::utf8 },
        { nullptr, "de_DE.utf8", nullptr, CharacterSet::utf8 },
        { "C", nullptr, "en_US.UTF-8", CharacterSet::ascii },  // LC_ALL first
        { "", "", "C.UTF-8", CharacterSet::utf8 },             // empty counts as unset
        { nullptr, nullptr, "en_US.ISO-8859-1", CharacterSet::ascii },
        { nullptr, nullptr, nullptr, CharacterSet::ascii },    // the POSIX locale
    };
    // clang-format on
    for (auto const& c : cases)
        EXPECT_EQ(character_set_from(c.lc_all, c.lc_ctype, c.lang), c.expected)
            << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_ctype ? c.lc_ctype : "-") << " " << (c.lang ? c.lang : "-");
}

TEST(TerminalAscii, CodePage437BecomesItsNearestAscii)
{
    // clang-format off
    std::pair<std::uint8_t, char> const codes[] = {
        { 'A', 'A' }, { '~', '~' }, { 0x82, 'e' }, { 0xFD, '2' }, { 0xC4, '-' }, { 0xB3, '|' }, { 0xDA, '+' },
        { 0xCD, '=' }, { 0xDB, '#' }, { 0xB0, '.' }, { 0x18, '^' }, { 0x00, ' ' }, { 0xFF, ' ' },
    };
    // clang-format on
    for (auto const& [code, ascii] : codes)
        EXPECT_EQ(ascii_of_cp437(code), ascii) << int { code };
    for (int code = 0; code < 256; ++code) {
        auto const c = static_cast<unsigned char>(ascii_of_cp437(static_cast<std::uint8_t>(code)));
        EXPECT_TRUE(c >= 32 && c < 127) << code;
    }
}

}
}
