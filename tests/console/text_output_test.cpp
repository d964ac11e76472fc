/*
 * Checks how program text lands on the graphics page: wrapping, line ends, scrolling, tabs and
 * control codes. Tests place the cursor with locate, write through the console, then compare row
 * text, raw pixels and cursor positions. Rows 1 to 29 form the window that scrolls, while row 30
 * stays fixed. A glyph in column 80 leaves the text cursor at column 81, a pending wrap that the
 * next character or line end settles, and many expected values rest on that state.
 */
#include <array>

#include "console_fixture.h"
#include "ground/font.h"

namespace zembriol::testing {
namespace {

// The letter depends on the position, so a shifted or lost character shows up in a comparison.
std::string letters(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += static_cast<char>('A' + i % 26);
    return text;
}

TEST_F(ConsoleTest, PrintLineFillingTheRowEndsOnTheNextRowWithoutAnEmptyOne)
{
    console.screen().locate(5, 1);
    console.print_line(letters(80));
    EXPECT_EQ(row_text(5), letters(80));
    // The line end uses up the pending wrap at (5, 81). Treating wrap and line end as two moves
    // would give (7, 1).
    EXPECT_EQ(cursor(), (TextCell { 6, 1 }));
    EXPECT_TRUE(rows_blank(6, 6));
}

TEST_F(ConsoleTest, WriteTextWrapsTheCharacterAfterColumnEighty)
{
    console.screen().locate(5, 1);
    console.write_text(letters(81));
    EXPECT_EQ(row_text(5), letters(80));
    // The 81st letter has index 80, and 80 % 26 = 2 makes it 'C'. The blank after it shows that
    // nothing more was written.
    EXPECT_EQ(row_text(6, 1, 2), "C ");
    EXPECT_EQ(cursor(), (TextCell { 6, 2 }));
}

TEST_F(ConsoleTest, GlyphAtColumnEightyLeavesTheWrapPending)
{
    console.screen().locate(3, 80);
    console.write_char('Z');
    EXPECT_EQ(cursor(), (TextCell { 3, 81 }));
    EXPECT_EQ(console.screen().display_cursor(), (TextCell { 3, 81 }));
    EXPECT_TRUE(rows_blank(4, 4));
}

TEST_F(ConsoleTest, PrintLineEndsTheLineFirstOnlyWhenTheTextDoesNotFit)
{
    std::string text = letters(30);
    console.screen().locate(7, 60);
    // From column 60, 30 letters would reach column 89, so the line ends first and row 7 stays
    // empty. From column 51 they end exactly at column 80.
    console.print_line(text);
    EXPECT_EQ(row_text(8, 1, 30), text);
    EXPECT_TRUE(rows_blank(7, 7));
    EXPECT_EQ(cursor(), (TextCell { 9, 1 }));

    console.screen().locate(7, 51);
    console.print_line(text);
    EXPECT_EQ(row_text(7, 51, 30), text);
    EXPECT_EQ(cursor(), (TextCell { 8, 1 }));
}

TEST_F(ConsoleTest, TextLongerThanARowFromColumnOneIsNotPrecededByALineEnd)
{
    console.screen().locate(2, 1);
    // A new line would not make 100 letters fit, so writing starts where it is and wraps after 80.
    console.print_line(letters(100));
    EXPECT_EQ(row_text(2), letters(80));
    EXPECT_EQ(row_text(3, 1, 20), letters(100).substr(80));
    EXPECT_EQ(cursor(), (TextCell { 4, 1 }));
}

TEST_F(ConsoleTest, EmptyPrintLineOnlyEndsTheLine)
{
    console.screen().locate(4, 10);
    console.print_line("");
    EXPECT_EQ(cursor(), (TextCell { 5, 1 }));
    EXPECT_TRUE(rows_blank(1, 30));
}

TEST_F(ConsoleTest, EndLineOnRowTwentyNineScrollsTheWindowAndKeepsRowThirty)
{
    // Each row holds its own number, so after the scroll row 1 must show 2.
    for (int row = 1; row <= 29; ++row) {
        console.screen().locate(row, 1);
        console.write_text(std::to_string(row));
    }
    console.screen().locate(30, 1);
    console.write_text("last");
    draw_line_on_row(29, 9);
    // A copy, because the scroll changes the page itself.
    auto before = console.page().pixels;

    console.screen().locate(29, 5);
    console.end_line();

    EXPECT_EQ(cursor(), (TextCell { 29, 1 }));
    EXPECT_EQ(row_text(1, 1, 2), "2 ");
    EXPECT_EQ(console.page().at(100, 27 * 16 + 7), 9) << "graphics move with the text";
    EXPECT_TRUE(rows_blank(29, 29));
    auto const& after = console.page().pixels;
    // The window is 29 * 16 = 464 pixel rows high, and a scroll moves each up by 16. Every seventh
    // column is compared, which keeps the number of checks down.
    for (int y = 16; y < 464; ++y) {
        for (int x = 0; x < 640; x += 7)
            ASSERT_EQ(
                after[static_cast<std::size_t>((y - 16) * 640 + x)], before[static_cast<std::size_t>(y * 640 + x)]);
    }
    // The pixels from row 464 on belong to text row 30 and must be untouched.
    EXPECT_TRUE(std::equal(after.begin() + 464 * 640, after.end(), before.begin() + 464 * 640));
    EXPECT_EQ(row_text(30, 1, 4), "last");
}

TEST_F(ConsoleTest, EndLineOnRowThirtyContinuesOnRowTwentyNineAfterAScroll)
{
    console.screen().locate(29, 1);
    console.write_text("above");
    console.screen().locate(30, 1);
    console.write_text("bottom");
    console.end_line();
    // Leaving row 30 scrolls the window, not the page, so the cursor goes to the freed row 29 and
    // "bottom" stays below it.
    EXPECT_EQ(cursor(), (TextCell { 29, 1 }));
    EXPECT_EQ(row_text(28, 1, 5), "above");
    EXPECT_TRUE(rows_blank(29, 29));
    EXPECT_EQ(row_text(30, 1, 6), "bottom");
}

TEST_F(ConsoleTest, WrapOnRowThirtyScrollsTheWindowAndWritesOnRowTwentyNine)
{
    console.screen().locate(30, 80);
    console.write_text("xy");
    EXPECT_EQ(row_text(30, 80, 1), "x");
    EXPECT_EQ(row_text(29, 1, 1), "y");
    EXPECT_EQ(cursor(), (TextCell { 29, 2 }));
}

TEST_F(ConsoleTest, EndLineAndScrollDoNotMoveTheDisplayCursor)
{
    console.screen().locate(29, 1);
    console.write_text("abc");
    console.end_line();
    // The display cursor remains just after "abc", at column 4, although the text cursor has moved
    // to a new line.
    EXPECT_EQ(console.screen().display_cursor(), (TextCell { 29, 4 }));
}

TEST_F(ConsoleTest, AGlyphReplacesTheWholeCellOverDrawing)
{
    draw_line_on_row(3, 4);
    // Fills the cell at row 3, column 1 with colour 2, so a clear glyph bit that failed to write 0
    // would be seen.
    for (int x = 0; x < 8; ++x)
        for (int y = 32; y < 48; ++y)
            plot(x, y, 2);
    console.screen().set_color(14);
    console.screen().locate(3, 1);
    console.write_char('A');

    Glyph const& a = vga_font()['A'];
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            bool set = (a[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
            ASSERT_EQ(console.page().at(x, 32 + y), set ? 14 : 0) << x << "," << y;
        }
    }
    // Pixel row 39 is where the line runs, in the cell right of the glyph.
    EXPECT_EQ(console.page().at(8, 32 + 7), 4) << "the next cell is untouched";
}

TEST_F(ConsoleTest, WritingInColourZeroLeavesABlankCell)
{
    draw_line_on_row(2, 5);
    console.screen().set_color(0);
    console.screen().locate(2, 10);
    console.write_char('W');
    // The glyph and its background are both colour 0, so the write erases the part of the line
    // inside the cell.
    EXPECT_EQ(read_cell(console.page(), 2, 10).kind, CellReading::Kind::blank);
}

// The one-pass write must end exactly as byte-by-byte writing does, for
// texts that take it and texts that must not.
TEST_F(ConsoleTest, FastPathAgreesWithCharacterByCharacterWriting)
{
    struct Case {
        TextCell start;
        // One literal is split after \x1c because "c" is a hex digit and would be read as part of
        // the escape.
        std::string text;
    };
    // clang-format off
    Case const cases[] = {
        { { 3, 1 }, "HELLO, WORLD" },
        { { 3, 70 }, letters(11) },  // ends exactly at column 80
        { { 3, 75 }, letters(10) },  // wraps
        { { 29, 78 }, letters(5) },  // wraps and scrolls
        { { 3, 5 }, "a\tb\x1c" "c" },  // control codes
        { { 3, 81 }, "q" },           // wrap pending
        { { 30, 1 }, "\xdb\xdc\xfd" },
    };
    // clang-format on
    for (auto const& c : cases) {
        FakeHost other_host;
        Console by_bytes { other_host };
        by_bytes.set_screen_mode(12);
        // Both consoles get the same page, colour, cursor and earlier text, so a later difference
        // comes from the way of writing.
        for (Console* each : { &console, &by_bytes }) {
            each->clear_screen();
            each->screen().set_color(11);
            each->screen().locate(1, 1);
            each->write_text("xyz");
            each->screen().move_cursor(c.start.row, c.start.column);
            // A visible cursor is part of the setup, so both ways of writing also have to leave
            // its shape alike.
            each->screen().show_cursor(CursorShape::normal);
        }
        console.write_text(c.text);
        // The cast keeps codes above 127, such as 0xdb, from turning negative where char is
        // signed.
        for (char ch : c.text)
            by_bytes.write_char(static_cast<std::uint8_t>(ch));

        SCOPED_TRACE(c.text);
        EXPECT_TRUE(console.page().pixels == by_bytes.page().pixels);
        EXPECT_EQ(cursor(), (TextCell { by_bytes.screen().cursor_row(), by_bytes.screen().cursor_column() }));
        EXPECT_EQ(console.screen().display_cursor(), by_bytes.screen().display_cursor());
        EXPECT_EQ(console.screen().cursor_shape(), by_bytes.screen().cursor_shape());
    }
}

// Stops lie every eight columns, at 9, 17 and so on. From 74 the tab fills the row to column 80
// and leaves the wrap pending at 81.
TEST_F(ConsoleTest, TabWritesBlanksToTheNextTabStop)
{
    struct Case {
        int from, to;
    };
    Case const cases[] = { { 1, 9 }, { 5, 9 }, { 8, 9 }, { 9, 17 }, { 74, 81 }, { 80, 81 } };
    for (auto const& c : cases) {
        console.screen().locate(4, 1);
        // A row full of "x" shows that the tab overwrites cells with blanks instead of only moving
        // the cursor.
        console.write_text(std::string(80, 'x'));
        console.screen().locate(4, c.from);
        console.write_char(9);
        EXPECT_EQ(cursor(), (TextCell { 4, c.to })) << "from " << c.from;
        EXPECT_EQ(row_text(4, c.from, c.to - c.from), std::string(static_cast<std::size_t>(c.to - c.from), ' '));
    }
    console.screen().locate(4, 81 - 1);
    console.write_char('x');
    console.write_char(9);  // the wrap comes first, then blanks to column 9
    EXPECT_EQ(cursor(), (TextCell { 5, 9 }));
}

// Codes 28 to 31 move right, left, up and down. Moving right from (5, 80) goes on to (6, 1), but
// at (29, 80) there is no next row and the cursor stays. Row 30 is closed off as well: moves that
// would leave it do nothing. Code 11 goes to (1, 1), and 10 and 13 both start the next row.
TEST_F(ConsoleTest, CursorMovementCodesStayInsideTheWindow)
{
    struct Case {
        TextCell from;
        std::uint8_t code;
        TextCell to;
    };
    // clang-format off
    Case const cases[] = {
        { { 5, 10 }, 28, { 5, 11 } },
        { { 5, 80 }, 28, { 6, 1 } },
        { { 29, 80 }, 28, { 29, 80 } },
        { { 30, 80 }, 28, { 30, 80 } },
        { { 5, 10 }, 29, { 5, 9 } },
        { { 5, 1 }, 29, { 4, 80 } },
        { { 1, 1 }, 29, { 1, 1 } },
        { { 30, 1 }, 29, { 30, 1 } },
        { { 5, 10 }, 30, { 4, 10 } },
        { { 1, 10 }, 30, { 1, 10 } },
        { { 30, 10 }, 30, { 30, 10 } },
        { { 5, 10 }, 31, { 6, 10 } },
        { { 29, 10 }, 31, { 29, 10 } },
        { { 30, 10 }, 31, { 30, 10 } },
        { { 17, 40 }, 11, { 1, 1 } },
        { { 17, 40 }, 10, { 18, 1 } },
        { { 17, 40 }, 13, { 18, 1 } },
    };
    // clang-format on
    for (auto const& c : cases) {
        console.screen().locate(c.from.row, c.from.column);
        console.write_char(c.code);
        EXPECT_EQ(cursor(), c.to) << "code " << int(c.code) << " from " << c.from.row << "," << c.from.column;
    }
    EXPECT_TRUE(rows_blank(1, 30)) << "no movement draws";
}

TEST_F(ConsoleTest, FormFeedClearsTheWindowAndRowThirtyAndHomesTheCursor)
{
    console.screen().locate(30, 1);
    console.write_text("bottom");
    console.screen().locate(12, 1);
    console.write_text("middle");
    console.write_char(12);
    EXPECT_TRUE(rows_blank(1, 30));
    EXPECT_EQ(cursor(), (TextCell { 1, 1 }));

    // With the key line shown, row 30 carries its labels again after the clear instead of being
    // blank.
    console.screen().set_key_line_shown(true);
    console.screen().locate(12, 1);
    console.write_text("middle");
    console.write_char(12);
    EXPECT_TRUE(rows_blank(1, 29));
    EXPECT_EQ(row_text(30, 1, 10), "1       2 ");
}

TEST_F(ConsoleTest, BellCodeBeepsWithoutDrawing)
{
    console.screen().locate(3, 3);
    console.write_char(7);
    EXPECT_EQ(host.bells, 1);
    EXPECT_EQ(cursor(), (TextCell { 3, 3 }));
    EXPECT_TRUE(rows_blank(1, 30));
}

TEST_F(ConsoleTest, OtherLowCodesAreGlyphs)
{
    console.screen().locate(2, 1);
    // Codes 1, 8, 27 and 127 take one column each, so the cursor ends at column 5. In particular,
    // 8 does not step back.
    console.write_text(std::string { '\x01', '\x08', '\x1b', '\x7f' });
    EXPECT_EQ(row_text(2, 1, 4), (std::string { '\x01', '\x08', '\x1b', '\x7f' }));
    EXPECT_EQ(cursor(), (TextCell { 2, 5 }));
}

}
}
