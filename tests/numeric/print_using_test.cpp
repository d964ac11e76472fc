/*
 * Checks where print_using puts a formatted number: on the graphics page, at the cursor, or on
 * redirected standard output. The fixture joins a Console to a FakeHost, and the page tests place
 * the cursor, print one number through a picture and read the cells back. Rows and columns count
 * from 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "ground/page_text.h"
#include "ground/run_time_error.h"
#include "numeric/picture.h"
#include "support/fake_host.h"

namespace zembriol {
namespace {

class PrintUsing : public ::testing::Test {
protected:
    // The wrap tests below count on the 80 columns of this mode.
    PrintUsing() { console.set_screen_mode(12); }

    std::string row_text(int row, int column, int length) const
    {
        return read_text(console.page(), row, column, length);
    }
    TextCell cursor() const { return { console.screen().cursor_row(), console.screen().cursor_column() }; }

    testing::FakeHost host;
    Console console { host };
};

TEST_F(PrintUsing, WritesTheFieldAtTheCursorInTheCurrentColourThenEndsTheLine)
{
    console.screen().set_color(12);
    console.screen().locate(12, 55);
    print_using(console, "####,##", 30000.0f);

    // The field fills columns 55 to 61. Reading nine cells from column 54 also shows that the
    // neighbours on both sides stay blank.
    EXPECT_EQ(row_text(12, 54, 9), "  30,000 ");
    auto const cell = read_cell(console.page(), 12, 61);
    EXPECT_EQ(cell.kind, CellReading::Kind::glyph);
    EXPECT_EQ(cell.color, 12);
    EXPECT_EQ(cursor(), (TextCell { 13, 1 }));
}

TEST_F(PrintUsing, AnOverflowedFieldTakesMoreColumns)
{
    console.screen().locate(12, 53);
    print_using(console, "##.###", -825386.45f);
    // The picture is 6 wide but the result takes 11 cells: a percent sign, then the number in
    // exponent form with the picture's three decimals.
    EXPECT_EQ(row_text(12, 53, 12), "%-8.254E+05 ");
    EXPECT_EQ(cursor(), (TextCell { 13, 1 }));
}

TEST_F(PrintUsing, AFieldRunningPastTheLastColumnWrapsWithoutALineEndFirst)
{
    console.screen().locate(5, 76);
    print_using(console, "####,##", 52000.0f);  // " 52,000": five cells on row 5, two on row 6
    EXPECT_EQ(row_text(5, 76, 5), " 52,0");
    EXPECT_EQ(row_text(6, 1, 3), "00 ");
    EXPECT_EQ(cursor(), (TextCell { 7, 1 }));
}

TEST_F(PrintUsing, AFieldEndingInTheLastColumnLeavesNoEmptyRow)
{
    console.screen().locate(5, 74);
    // Seven cells from column 74 end exactly in column 80. A wrap followed by a separate line end
    // would leave the cursor on row 7, not 6.
    print_using(console, "####,##", 52000.0f);
    EXPECT_EQ(row_text(5, 74, 7), " 52,000");
    EXPECT_EQ(cursor(), (TextCell { 6, 1 }));
}

TEST_F(PrintUsing, ARefusedPictureWritesNothing)
{
    console.screen().locate(3, 10);
    // A full copy of the pixels, so that a stray write anywhere on the page shows.
    auto const before = console.page().pixels;
    EXPECT_THROW(print_using(console, "", 1.0f), RunTimeError);
    EXPECT_THROW(print_using(console, "###,###,###,###,###,###,#", 1.0f), RunTimeError);
    EXPECT_TRUE(console.page().pixels == before);
    EXPECT_EQ(cursor(), (TextCell { 3, 10 }));
}

TEST_F(PrintUsing, RedirectedOutputGetsTheFieldAndTheLineEnd)
{
    console.set_redirection(false, true);
    print_using(console, "##.###", 0.5f);
    EXPECT_EQ(host.standard_output, " 0.500\r\n");
}

}
}
