#include "console_fixture.h"
#include "ground/font.h"

namespace zembriol::testing {
namespace {

TEST(ConsoleModeTest, SetScreenModeResetsTheFieldsAndShowsThePageOnce)
{
    FakeHost host;
    Console console { host };
    console.set_startup_display(3, { 7, 12 });
    EXPECT_EQ(console.mode(), 3);
    EXPECT_FALSE(console.display_used());
    console.page().pixels.fill(6);

    console.set_screen_mode(12);

    EXPECT_EQ(console.mode(), 12);
    EXPECT_TRUE(host.graphics_shown);
    EXPECT_EQ(host.shown_page, &console.page());
    EXPECT_TRUE(std::all_of(console.page().pixels.begin(), console.page().pixels.end(), [](auto p) { return p == 0; }));
    EXPECT_EQ(console.page().palette, default_palette);
    EXPECT_EQ(console.page().palette[6], (Rgb6 { 42, 21, 0 }));
    EXPECT_EQ(console.current_color(), 15);
    EXPECT_EQ(console.columns(), 80);
    EXPECT_EQ(console.window_top(), 1);
    EXPECT_EQ(console.window_bottom(), 29);
    EXPECT_EQ(console.last_row(), 30);
    EXPECT_EQ(console.last_point(), (PixelPoint { 320, 240 }));
    ClipRect clip = console.clip_rect();
    EXPECT_EQ(clip.xmin, 0);
    EXPECT_EQ(clip.ymin, 0);
    EXPECT_EQ(clip.xmax, 639);
    EXPECT_EQ(clip.ymax, 479);
    EXPECT_EQ(console.cursor_shape(), CursorShape::hidden);
    EXPECT_TRUE(console.display_used());
    EXPECT_EQ(console.cursor_row(), 7) << "the text cursor keeps its place";
    EXPECT_EQ(console.cursor_column(), 12);
    EXPECT_EQ(console.display_cursor(), (TextCell { 7, 12 }));
}

TEST(ConsoleModeTest, StartupCursorBeyondTheGridIsKeptOnThePage)
{
    FakeHost host;
    Console console { host };
    console.set_startup_display(3, { 50, 1 });  // a 50-row text mode
    console.set_screen_mode(12);
    EXPECT_EQ(console.cursor_row(), 30);
    console.end_line();
    EXPECT_EQ(console.cursor_row(), 29);
}

TEST(ConsoleModeTest, ADisplayWithoutTheGraphicsPageRefusesAndChangesNothing)
{
    FakeHost host;
    host.set_graphics_possible(false);
    Console console { host };
    console.set_startup_display(3, { 2, 2 });
    console.page().pixels[100] = 9;
    EXPECT_EQ(error_code_of([&] { console.set_screen_mode(12); }), 5);
    EXPECT_EQ(console.mode(), 3);
    EXPECT_FALSE(host.graphics_shown);
    EXPECT_FALSE(console.display_used());
    EXPECT_EQ(console.page().pixels[100], 9);
}

TEST_F(ConsoleTest, SecondSetScreenModeLeavesEverythingAsItWas)
{
    console.set_color(3);
    console.locate(4, 4);
    console.write_text("kept");
    auto before = console.page().pixels;
    host.graphics_shown = false;
    console.set_screen_mode(12);
    EXPECT_TRUE(console.page().pixels == before);
    EXPECT_EQ(console.current_color(), 3);
    EXPECT_FALSE(host.graphics_shown);
    EXPECT_EQ(error_code_of([&] { console.set_screen_mode(13); }), 5) << "only the one graphics mode exists";
}

TEST_F(ConsoleTest, SetColorAcceptsZeroToFifteenOnly)
{
    for (int bad : { -1, 16, 255 }) {
        EXPECT_EQ(error_code_of([&] { console.set_color(bad); }), 5) << bad;
        EXPECT_EQ(console.current_color(), 15);
    }
    console.set_color(0);
    EXPECT_EQ(console.current_color(), 0);
    console.set_color(15);
    EXPECT_EQ(console.current_color(), 15);
}

TEST_F(ConsoleTest, LocateChecksRowAndColumn)
{
    struct Case {
        int row, column;
    };
    console.locate(9, 9);
    for (auto c : { Case { 31, 1 }, Case { 0, 1 }, Case { 1, 0 }, Case { 1, 81 }, Case { -5, 3 } }) {
        EXPECT_EQ(error_code_of([&] { console.locate(c.row, c.column); }), 5) << c.row << "," << c.column;
        EXPECT_EQ(cursor(), (TextCell { 9, 9 }));
    }
    console.locate(30, 80);
    EXPECT_EQ(cursor(), (TextCell { 30, 80 }));
    EXPECT_EQ(console.display_cursor(), (TextCell { 30, 80 }));

    console.locate(9, 9);
    console.set_key_line_shown(true);
    EXPECT_EQ(error_code_of([&] { console.locate(30, 1); }), 5);
    EXPECT_EQ(cursor(), (TextCell { 9, 9 }));
    console.set_key_line_shown(false);
    console.locate(30, 1);
    EXPECT_EQ(cursor(), (TextCell { 30, 1 }));
}

TEST_F(ConsoleTest, MoveCursorTakesAnyCellWithoutMovingTheDisplayCursor)
{
    console.locate(2, 2);
    console.move_cursor(30, 81);
    EXPECT_EQ(cursor(), (TextCell { 30, 81 }));
    EXPECT_EQ(console.display_cursor(), (TextCell { 2, 2 }));
}

TEST_F(ConsoleTest, ClearScreenBlanksEverythingAndHomesButKeepsTheColour)
{
    console.set_color(5);
    console.locate(30, 1);
    console.write_text("row thirty");
    console.locate(10, 10);
    console.write_text("text");
    console.set_last_point({ 3, 4 });
    console.show_cursor(CursorShape::normal);
    console.clear_screen();
    EXPECT_TRUE(rows_blank(1, 30));
    EXPECT_EQ(cursor(), (TextCell { 1, 1 }));
    EXPECT_EQ(console.display_cursor(), (TextCell { 1, 1 }));
    EXPECT_EQ(console.last_point(), (PixelPoint { 320, 240 }));
    EXPECT_EQ(console.current_color(), 5);
    EXPECT_EQ(console.cursor_shape(), CursorShape::hidden);
    console.hide_cursor();
    EXPECT_TRUE(rows_blank(1, 30)) << "no stale cursor glyph is drawn back";
}

TEST_F(ConsoleTest, KeyLineShowsTheKeyNumbersAndHidesAgain)
{
    std::string const expected = "1       2       3       4       5       6       7       8       9       10      ";
    console.set_color(10);
    console.locate(12, 34);
    console.set_key_line_shown(true);
    EXPECT_TRUE(console.key_line_shown());
    EXPECT_EQ(row_text(30), expected);
    EXPECT_EQ(read_cell(console.page(), 30, 73).color, 10);
    EXPECT_EQ(cursor(), (TextCell { 12, 34 }));

    console.clear_screen();
    EXPECT_EQ(row_text(30), expected) << "clear_screen redraws it";
    EXPECT_TRUE(rows_blank(1, 29));

    console.set_key_line_shown(false);
    EXPECT_TRUE(rows_blank(30, 30));
}

TEST(ConsoleModeTest, SetScreenModeDrawsTheKeyLineWhileItIsShown)
{
    FakeHost host;
    Console console { host };
    console.set_key_line_shown(true);
    console.set_screen_mode(12);
    EXPECT_EQ(read_text(console.page(), 30, 1, 10), "1       2 ");
}

TEST_F(ConsoleTest, CursorGlyphIsDrawnInExclusiveOrAndErasedByTheNextWrite)
{
    console.set_color(6);
    draw_line_on_row(5, 3);
    auto before = console.page().pixels;
    console.locate(5, 20);
    console.show_cursor(CursorShape::normal);
    EXPECT_EQ(console.cursor_shape(), CursorShape::normal);
    EXPECT_EQ(console.page().at(19 * 8, 4 * 16), 6);
    EXPECT_EQ(console.page().at(19 * 8, 4 * 16 + 7), 3 ^ 6);
    EXPECT_EQ(console.page().at(20 * 8, 4 * 16 + 7), 3) << "only its own cell";

    console.show_cursor(CursorShape::insert);  // replaces the full block
    EXPECT_EQ(console.page().at(19 * 8, 4 * 16), 0) << "the top half is back";
    EXPECT_EQ(console.page().at(19 * 8, 4 * 16 + 15), 6);

    console.set_color(9);  // erasing uses the colour the glyph was drawn in
    console.hide_cursor();
    EXPECT_TRUE(console.page().pixels == before);
    EXPECT_EQ(console.cursor_shape(), CursorShape::hidden);

    console.set_color(6);
    console.show_cursor(CursorShape::normal);
    console.move_cursor(6, 1);
    EXPECT_TRUE(console.page().pixels == before);
    console.show_cursor(CursorShape::normal);
    console.end_line();
    EXPECT_TRUE(console.page().pixels == before);
}

TEST_F(ConsoleTest, CursorGlyphInTheWrapColumnStandsInColumnEighty)
{
    console.move_cursor(7, 81);
    console.show_cursor(CursorShape::normal);
    EXPECT_EQ(read_cell(console.page(), 7, 80).code, 219);
    EXPECT_EQ(console.display_cursor(), (TextCell { 7, 80 }));
    console.write_char('n');
    EXPECT_TRUE(rows_blank(7, 7));
    EXPECT_EQ(row_text(8, 1, 1), "n");
}

TEST_F(ConsoleTest, BeepRingsTheHostBellOnly)
{
    console.beep();
    EXPECT_EQ(host.bells, 1);
    EXPECT_TRUE(rows_blank(1, 30));
}

TEST(CompareTextTest, OrdersByUnsignedBytesThenLength)
{
    struct Case {
        std::string_view a, b;
        int sign;
    };
    // clang-format off
    Case const cases[] = {
        { "", "", 0 },
        { "1", "1", 0 },
        { "1", "1 ", -1 },
        { "1 ", "1", 1 },
        { "x", "X", 1 },
        { "X", "x", -1 },
        { "abc", "abd", -1 },
        { "b", "abc", 1 },
        { "\xe9", "z", 1 },  // above 127 is larger, not negative
        { "", "a", -1 },
    };
    // clang-format on
    for (auto const& c : cases) {
        int result = compare_text(c.a, c.b);
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << '"' << c.a << "\" vs \"" << c.b << '"';
    }
}

}
}
