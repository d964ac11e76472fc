/*
 * Drives a Console on a fake host and checks the fields and pixels that its calls leave behind.
 * ConsoleTest cases start in mode 12, while ConsoleModeTest cases build their own console to see
 * the state before and after the switch. Two positions are kept apart: the text cursor, where
 * writing goes on, and the display cursor, which move_cursor leaves alone. The glyph tests rely on
 * exclusive or: drawing twice in one colour restores the pixels. The last two tests run tables,
 * one over operations that must raise the page's generation, one over text comparisons.
 */
#include <memory>
#include <string_view>

#include "console_fixture.h"
#include "ground/font.h"

namespace zembriol::testing {
namespace {

TEST(ConsoleModeTest, SetScreenModeResetsTheFieldsAndShowsThePageOnce)
{
    FakeHost host;
    Page start;
    // The page starts filled with a colour other than 0, so the all-zero check after the switch
    // proves that it was cleared.
    start.pixels.fill(6);
    Console console { host, start };
    // Recording the startup mode and cursor does not count as using the display; only the mode
    // switch below turns display_used on.
    console.set_startup_display(3, { 7, 12 });
    EXPECT_EQ(console.mode(), 3);
    EXPECT_FALSE(console.display_used());

    console.set_screen_mode(12);

    EXPECT_EQ(console.mode(), 12);
    EXPECT_TRUE(host.graphics_shown);
    EXPECT_EQ(host.shown_page, &console.page());
    EXPECT_TRUE(std::all_of(console.page().pixels.begin(), console.page().pixels.end(), [](auto p) { return p == 0; }));
    EXPECT_EQ(console.page().palette, default_palette);
    EXPECT_EQ(console.page().palette[6], (Rgb6 { 42, 21, 0 }));
    EXPECT_EQ(console.screen().current_color(), 15);
    EXPECT_EQ(console.screen().columns(), 80);
    EXPECT_EQ(console.screen().window_top(), 1);
    // The page has 480 / 16 = 30 text rows, but the window ends at row 29, so row 30 stays outside
    // it for the key line.
    EXPECT_EQ(console.screen().window_bottom(), 29);
    EXPECT_EQ(console.screen().last_row(), 30);
    // The last point starts at the middle of the 640 by 480 page.
    EXPECT_EQ(console.canvas().last_point(), (PixelPoint { 320, 240 }));
    ClipRect clip = console.canvas().clip_rect();
    EXPECT_EQ(clip.xmin, 0);
    EXPECT_EQ(clip.ymin, 0);
    EXPECT_EQ(clip.xmax, 639);
    EXPECT_EQ(clip.ymax, 479);
    EXPECT_EQ(console.screen().cursor_shape(), CursorShape::hidden);
    EXPECT_TRUE(console.display_used());
    EXPECT_EQ(console.screen().cursor_row(), 7) << "the text cursor keeps its place";
    EXPECT_EQ(console.screen().cursor_column(), 12);
    EXPECT_EQ(console.screen().display_cursor(), (TextCell { 7, 12 }));
}

TEST(ConsoleModeTest, StartupCursorBeyondTheGridIsKeptOnThePage)
{
    FakeHost host;
    Console console { host };
    // Row 50 does not exist on a 30-row page, so the switch brings the cursor to row 30. That is
    // still below the window, whose last row is 29, and ending a line there must leave the cursor
    // on 29 rather than on a row 31.
    console.set_startup_display(3, { 50, 1 });  // a 50-row text mode
    console.set_screen_mode(12);
    EXPECT_EQ(console.screen().cursor_row(), 30);
    console.end_line();
    EXPECT_EQ(console.screen().cursor_row(), 29);
}

TEST(ConsoleModeTest, ADisplayWithoutTheGraphicsPageRefusesAndChangesNothing)
{
    FakeHost host;
    host.set_graphics_possible(false);
    Page start;
    // One marked pixel shows that the refusal comes before the page is cleared; the mode and
    // display_used must be untouched as well.
    start.pixels[100] = 9;
    Console console { host, start };
    console.set_startup_display(3, { 2, 2 });
    EXPECT_EQ(error_code_of([&] { console.set_screen_mode(12); }), 5);
    EXPECT_EQ(console.mode(), 3);
    EXPECT_FALSE(host.graphics_shown);
    EXPECT_FALSE(console.display_used());
    EXPECT_EQ(console.page().pixels[100], 9);
}

TEST_F(ConsoleTest, SecondSetScreenModeLeavesEverythingAsItWas)
{
    console.screen().set_color(3);
    console.screen().locate(4, 4);
    console.write_text("kept");
    auto before = console.page().pixels;
    // The flag is lowered by hand because the fixture's own switch raised it; a second showing of
    // the page would raise it again.
    host.graphics_shown = false;
    console.set_screen_mode(12);
    EXPECT_TRUE(console.page().pixels == before);
    EXPECT_EQ(console.screen().current_color(), 3);
    EXPECT_FALSE(host.graphics_shown);
    EXPECT_EQ(error_code_of([&] { console.set_screen_mode(13); }), 5) << "only the one graphics mode exists";
}

TEST_F(ConsoleTest, SetColorAcceptsZeroToFifteenOnly)
{
    // The values -1 and 16 lie just outside the range. After each refusal the colour must still be
    // 15, the one set by the mode switch.
    for (int bad : { -1, 16, 255 }) {
        EXPECT_EQ(error_code_of([&] { console.screen().set_color(bad); }), 5) << bad;
        EXPECT_EQ(console.screen().current_color(), 15);
    }
    console.screen().set_color(0);
    EXPECT_EQ(console.screen().current_color(), 0);
    console.screen().set_color(15);
    EXPECT_EQ(console.screen().current_color(), 15);
}

TEST_F(ConsoleTest, LocateChecksRowAndColumn)
{
    struct Case {
        int row, column;
    };
    // A known position away from the refused ones, so that a call that moves the cursor before it
    // fails is noticed.
    console.screen().locate(9, 9);
    for (auto c : { Case { 31, 1 }, Case { 0, 1 }, Case { 1, 0 }, Case { 1, 81 }, Case { -5, 3 } }) {
        EXPECT_EQ(error_code_of([&] { console.screen().locate(c.row, c.column); }), 5) << c.row << "," << c.column;
        EXPECT_EQ(cursor(), (TextCell { 9, 9 }));
    }
    console.screen().locate(30, 80);
    EXPECT_EQ(cursor(), (TextCell { 30, 80 }));
    EXPECT_EQ(console.screen().display_cursor(), (TextCell { 30, 80 }));

    console.screen().locate(9, 9);
    // The key line occupies row 30, so locate refuses that row while the line is shown and takes
    // it again once it is hidden.
    console.screen().set_key_line_shown(true);
    EXPECT_EQ(error_code_of([&] { console.screen().locate(30, 1); }), 5);
    EXPECT_EQ(cursor(), (TextCell { 9, 9 }));
    console.screen().set_key_line_shown(false);
    console.screen().locate(30, 1);
    EXPECT_EQ(cursor(), (TextCell { 30, 1 }));
}

TEST_F(ConsoleTest, MoveCursorTakesAnyCellWithoutMovingTheDisplayCursor)
{
    console.screen().locate(2, 2);
    // Column 81 is one past the last cell and stands for a full row whose wrap is still to come.
    // locate refuses it, but move_cursor must accept it.
    console.screen().move_cursor(30, 81);
    EXPECT_EQ(cursor(), (TextCell { 30, 81 }));
    EXPECT_EQ(console.screen().display_cursor(), (TextCell { 2, 2 }));
}

TEST_F(ConsoleTest, ClearScreenBlanksEverythingAndHomesButKeepsTheColour)
{
    console.screen().set_color(5);
    // Row 30 lies outside the window of rows 1 to 29, so text there shows that clear_screen blanks
    // the whole page and not just the window.
    console.screen().locate(30, 1);
    console.write_text("row thirty");
    console.screen().locate(10, 10);
    console.write_text("text");
    console.canvas().set_last_point({ 3, 4 });
    console.screen().show_cursor(CursorShape::normal);
    console.clear_screen();
    EXPECT_TRUE(rows_blank(1, 30));
    EXPECT_EQ(cursor(), (TextCell { 1, 1 }));
    EXPECT_EQ(console.screen().display_cursor(), (TextCell { 1, 1 }));
    EXPECT_EQ(console.canvas().last_point(), (PixelPoint { 320, 240 }));
    EXPECT_EQ(console.screen().current_color(), 5);
    EXPECT_EQ(console.screen().cursor_shape(), CursorShape::hidden);
    // Clearing already wiped the glyph. If the console still counted it as drawn, this second
    // exclusive or would paint a block on the blank page.
    console.screen().hide_cursor();
    EXPECT_TRUE(rows_blank(1, 30)) << "no stale cursor glyph is drawn back";
}

TEST_F(ConsoleTest, KeyLineShowsTheKeyNumbersAndHidesAgain)
{
    // Ten numbers, each at the left of an eight-column field, fill exactly 80 columns.
    std::string const expected = "1       2       3       4       5       6       7       8       9       10      ";
    console.screen().set_color(10);
    console.screen().locate(12, 34);
    console.screen().set_key_line_shown(true);
    EXPECT_TRUE(console.screen().key_line_shown());
    EXPECT_EQ(row_text(30), expected);
    // The tenth field starts at column 9 * 8 + 1 = 73, so this cell holds the 1 of 10, drawn in
    // the colour current when the line was shown.
    EXPECT_EQ(read_cell(console.page(), 30, 73).color, 10);
    EXPECT_EQ(cursor(), (TextCell { 12, 34 }));

    console.clear_screen();
    EXPECT_EQ(row_text(30), expected) << "clear_screen redraws it";
    EXPECT_TRUE(rows_blank(1, 29));

    console.screen().set_key_line_shown(false);
    EXPECT_TRUE(rows_blank(30, 30));
}

TEST(ConsoleModeTest, SetScreenModeDrawsTheKeyLineWhileItIsShown)
{
    FakeHost host;
    Console console { host };
    // The key line is turned on before the switch, which blanks the page, so the line has to be on
    // the page again afterwards.
    console.screen().set_key_line_shown(true);
    console.set_screen_mode(12);
    EXPECT_EQ(read_text(console.page(), 30, 1, 10), "1       2 ");
}

TEST_F(ConsoleTest, CursorGlyphIsDrawnInExclusiveOrAndErasedByTheNextWrite)
{
    console.screen().set_color(6);
    draw_line_on_row(5, 3);
    auto before = console.page().pixels;
    console.screen().locate(5, 20);
    console.screen().show_cursor(CursorShape::normal);
    EXPECT_EQ(console.screen().cursor_shape(), CursorShape::normal);
    EXPECT_EQ(console.page().at(19 * 8, 4 * 16), 6);
    // draw_line_on_row(5, ...) puts its line at y = 4 * 16 + 7, inside the glyph's cell. There the
    // pixel becomes 3 ^ 6 = 5, while the blank pixel above it simply takes 6.
    EXPECT_EQ(console.page().at(19 * 8, 4 * 16 + 7), 3 ^ 6);
    EXPECT_EQ(console.page().at(20 * 8, 4 * 16 + 7), 3) << "only its own cell";

    console.screen().show_cursor(CursorShape::insert);  // replaces the full block
    EXPECT_EQ(console.page().at(19 * 8, 4 * 16), 0) << "the top half is back";
    EXPECT_EQ(console.page().at(19 * 8, 4 * 16 + 15), 6);

    console.screen().set_color(9);  // erasing uses the colour the glyph was drawn in
    // With the new colour the erase would leave 6 ^ 9 = 15 on blank pixels, so the glyph's own
    // colour has to be remembered with it.
    console.screen().hide_cursor();
    EXPECT_TRUE(console.page().pixels == before);
    EXPECT_EQ(console.screen().cursor_shape(), CursorShape::hidden);

    console.screen().set_color(6);
    console.screen().show_cursor(CursorShape::normal);
    // Moving the cursor and ending a line must each take the glyph off the page first, or a block
    // would stay behind in the old cell.
    console.screen().move_cursor(6, 1);
    EXPECT_TRUE(console.page().pixels == before);
    console.screen().show_cursor(CursorShape::normal);
    console.end_line();
    EXPECT_TRUE(console.page().pixels == before);
}

TEST_F(ConsoleTest, CursorGlyphInTheWrapColumnStandsInColumnEighty)
{
    // Column 81 has no cell of its own, so the glyph and the display cursor fall back to column 80
    // while the text cursor stays at 81.
    console.screen().move_cursor(7, 81);
    console.screen().show_cursor(CursorShape::normal);
    EXPECT_EQ(read_cell(console.page(), 7, 80).code, 219);
    EXPECT_EQ(console.screen().display_cursor(), (TextCell { 7, 80 }));
    // The write erases the glyph, then wraps, so row 7 is blank again and the letter lands in
    // column 1 of row 8.
    console.write_char('n');
    EXPECT_TRUE(rows_blank(7, 7));
    EXPECT_EQ(row_text(8, 1, 1), "n");
}

TEST_F(ConsoleTest, BeepRingsTheHostBellOnly)
{
    console.screen().beep();
    EXPECT_EQ(host.bells, 1);
    EXPECT_TRUE(rows_blank(1, 30));
}

// These wrappers give the free drawing functions the Step signature; a function pointer cannot
// carry their default arguments.
void draw_a_line(Console& console) { draw_line(console, { 0, 0 }, { 9, 9 }); }
void fill_the_page(Console& console) { flood_fill(console, { 5, 5 }); }

// A host presents the page only when its generation moved: every operation
// that writes the page must move it, however it writes.
TEST(ConsolePageChangeTest, EveryOperationThatWritesThePageMarksItChanged)
{
    using Step = void (*)(Console&);
    auto const nothing = [](Console&) {};
    struct {
        char const* name;
        // Brings the console into the state the operation needs, such as a glyph to erase or a
        // cursor on row 29. It runs before the generation is read, so its own changes do not
        // count.
        Step setup;
        Step operation;
    } const cases[] = {
        { "set_screen_mode", nothing, [](Console& c) { c.set_screen_mode(12); } },
        { "clear_screen", nothing, [](Console& c) { c.clear_screen(); } },
        { "locate", nothing, [](Console& c) { c.screen().locate(3, 3); } },
        { "write_text in one pass", nothing, [](Console& c) { c.write_text("abc"); } },
        { "write_char", nothing, [](Console& c) { c.write_char('x'); } },
        { "form feed", nothing, [](Console& c) { c.write_char(12); } },
        { "tab", nothing, [](Console& c) { c.write_char(9); } },
        { "write_echo", nothing, [](Console& c) { c.write_echo('e', EchoTarget::screen_only); } },
        { "end_line at the window's bottom", [](Console& c) { c.screen().locate(29, 1); },
            [](Console& c) { c.end_line(); } },
        { "scroll_window", nothing, [](Console& c) { c.screen().scroll_window(); } },
        { "show_cursor", nothing, [](Console& c) { c.screen().show_cursor(CursorShape::insert); } },
        { "hide_cursor", [](Console& c) { c.screen().show_cursor(CursorShape::normal); },
            [](Console& c) { c.screen().hide_cursor(); } },
        { "move_cursor over the cursor glyph", [](Console& c) { c.screen().show_cursor(CursorShape::normal); },
            [](Console& c) { c.screen().move_cursor(5, 5); } },
        { "set_key_line_shown", nothing, [](Console& c) { c.screen().set_key_line_shown(true); } },
        { "teletype_write", nothing, [](Console& c) { c.teletype_write("report"); } },
        { "draw_line", nothing, draw_a_line },
        { "flood_fill", nothing, fill_the_page },
    };
    for (auto const& c : cases) {
        FakeHost host;
        // Each case gets a new host and console, so a glyph or key line left by one case cannot
        // affect the next.
        auto console = std::make_unique<Console>(host);
        // The set_screen_mode case must start outside mode 12, since a second switch to the same
        // mode leaves the page as it was.
        if (std::string_view(c.name) != "set_screen_mode")
            console->set_screen_mode(12);
        c.setup(*console);
        auto const before = console->page().generation;
        c.operation(*console);
        // Only a rise is required, because one operation may mark the page more than once.
        EXPECT_GT(console->page().generation, before) << c.name;
    }
}

TEST(CompareTextTest, OrdersByUnsignedBytesThenLength)
{
    // The first differing byte decides before length does, so "b" is above "abc"; length counts
    // only when one text begins the other, as with "1" and "1 ".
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
        // Reduces the result to -1, 0 or 1, so that the test fixes its sign and not its size.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << '"' << c.a << "\" vs \"" << c.b << '"';
    }
}

}
}
