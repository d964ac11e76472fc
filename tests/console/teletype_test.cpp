/*
 * Checks teletype_write, which writes at the display cursor and moves it, while program text has a
 * text cursor of its own. Print calls and locate set the starting point, then the tests read rows
 * and both cursors back. Without a graphics page, or with output redirected, the bytes go to
 * standard output instead.
 */
#include "console_fixture.h"

namespace zembriol::testing {
namespace {

TEST_F(ConsoleTest, TeletypeWritesFromTheDisplayCursorAndLeavesTheTextCursor)
{
    console.screen().locate(10, 1);
    console.print_line("typed 0");  // the display cursor stays after the text
    // The display cursor stands at (10, 8) and the text cursor at (11, 1). The leading "\r\n"
    // brings the output to row 11, where program text would come next.
    console.teletype_write("\r\nDivision by zero\r\n");
    EXPECT_EQ(row_text(11, 1, 16), "Division by zero");
    EXPECT_EQ(console.screen().display_cursor(), (TextCell { 12, 1 }));
    EXPECT_EQ(cursor(), (TextCell { 11, 1 }));
    EXPECT_EQ(read_cell(console.page(), 11, 1).kind, CellReading::Kind::glyph);
}

TEST_F(ConsoleTest, TeletypeTextRightAfterTheLastGlyph)
{
    console.screen().locate(6, 1);
    console.write_text("123");
    console.teletype_write("*Break*");
    EXPECT_EQ(row_text(6, 1, 10), "123*Break*");
}

TEST_F(ConsoleTest, TeletypeWrapsAfterColumnEightyAndBeeps)
{
    console.screen().locate(3, 79);
    // The bell takes no column: "b" fills column 80 and "c" still starts row 4.
    console.teletype_write("ab\acd");
    EXPECT_EQ(row_text(3, 79, 2), "ab");
    EXPECT_EQ(row_text(4, 1, 2), "cd");
    EXPECT_EQ(console.screen().display_cursor(), (TextCell { 4, 3 }));
    EXPECT_EQ(host.bells, 1);
}

TEST_F(ConsoleTest, TeletypeScrollsTheWholePageIncludingRowThirty)
{
    console.screen().locate(1, 1);
    console.write_text("top");
    console.screen().locate(30, 1);
    console.write_text("thirty");
    // A line feed alone keeps the column, so the cursor stays at 7 after "thirty". Unlike a line
    // end in program text, it moves row 30 up too.
    console.teletype_write("\n");
    EXPECT_EQ(console.screen().display_cursor(), (TextCell { 30, 7 }));
    EXPECT_EQ(row_text(29, 1, 6), "thirty");
    EXPECT_TRUE(rows_blank(30, 30));
    EXPECT_NE(row_text(1, 1, 3), "top");

    console.screen().locate(30, 80);
    // The "x" fills the last cell of the page. The "y" wraps, which scrolls "x" up to row 29.
    console.teletype_write("xy");
    EXPECT_EQ(row_text(29, 80, 1), "x");
    EXPECT_EQ(row_text(30, 1, 1), "y");
}

TEST_F(ConsoleTest, TeletypeAfterTheWrapColumnStartsTheNextRow)
{
    console.screen().locate(8, 80);
    console.write_char('e');  // display cursor (8, 81)
    console.teletype_write("*Break*");
    EXPECT_EQ(row_text(9, 1, 7), "*Break*");
}

TEST(TeletypeTest, RedirectedOrBeforeTheGraphicsPageTheBytesGoToStandardOutput)
{
    FakeHost host;
    Console console { host };
    console.teletype_write("\r\nRequires a newer system\r\n");
    EXPECT_EQ(host.standard_output, "\r\nRequires a newer system\r\n");

    console.set_screen_mode(12);
    console.set_redirection(false, true);
    host.standard_output.clear();
    console.teletype_write("x\ny");
    // The line feed passes unchanged, where write_text would send "\r\n".
    EXPECT_EQ(host.standard_output, "x\ny");
    EXPECT_EQ(read_cell(console.page(), 1, 1).kind, CellReading::Kind::blank);
}

}
}
