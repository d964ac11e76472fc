// Cells of drawing read back as the box-drawing and ASCII characters that
// stand for them, on pages drawn with the real primitives.
#include "drawing_fixture.h"
#include "ground/cell_drawing.h"
#include "ground/font.h"
#include "ground/page_cells.h"
#include "ground/utf8.h"

namespace zembriol::testing {
namespace {

struct DrawnCell {
    int row, column;
    char32_t box;
    char ascii;
};

void expect_cells(Page const& page, std::initializer_list<DrawnCell> cells)
{
    for (auto const& cell : cells) {
        auto const drawing = read_drawing(page, cell.row, cell.column);
        std::string box;
        append_utf8(box, box_character(drawing));
        std::string expected;
        append_utf8(expected, cell.box);
        EXPECT_EQ(box, expected) << "row " << cell.row << ", column " << cell.column;
        EXPECT_EQ(ascii_character(drawing), cell.ascii) << "row " << cell.row << ", column " << cell.column;
    }
}

TEST_F(DrawingTest, AFrameReadsAsMatchingCornersAndEdges)
{
    // The screens' frame: one pixel inside the page's top and left edges,
    // its bottom line inside text row 29, near that cell's foot.
    draw_box(console, { 1, 1 }, { 635, 460 }, 13);
    expect_cells(console.page(),
        {
            { 1, 1, U'\u250C', '+' },
            { 1, 40, U'\u2500', '-' },
            { 1, 80, U'\u2510', '+' },
            { 15, 1, U'\u2502', '|' },
            { 15, 80, U'\u2502', '|' },
            { 29, 1, U'\u2514', '+' },
            { 29, 40, U'\u2500', '-' },
            { 29, 80, U'\u2518', '+' },
        });
    EXPECT_EQ(read_drawing(console.page(), 1, 40).color, 13);
}

TEST_F(DrawingTest, JunctionsDiagonalsAreasAndSpecks)
{
    draw_line(console, { 0, 100 }, { 639, 100 }, 10);  // across row 7
    draw_line(console, { 163, 100 }, { 163, 479 }, 10);  // down from it, in column 21
    draw_line(console, { 300, 200 }, { 380, 280 }, 12);  // falling to the right
    draw_line(console, { 300, 440 }, { 380, 360 }, 12);  // rising to the right
    draw_box(console, { 560, 320 }, { 590, 360 }, 9);
    flood_fill(console, { 570, 340 }, 9, 9);
    draw_line(console, { 8 * 5 + 3, 16 * 4 + 7 }, { 8 * 5 + 3, 16 * 4 + 7 }, 7);  // one pixel in row 5, column 6
    expect_cells(console.page(),
        {
            { 7, 21, U'\u252C', '+' },
            { 7, 10, U'\u2500', '-' },
            { 20, 21, U'\u2502', '|' },
            { 15, 42, U'\u2572', '\\' },
            { 26, 42, U'\u2571', '/' },
            { 22, 73, U'\u2588', '#' },
            { 5, 6, U'\u00B7', '.' },
        });
}

TEST(CellDrawingTest, ALetterInReverseReadsAsThatLetter)
{
    Page page;
    paint_glyph(page, 3, 4, vga_font()['K'], 7);
    xor_glyph(page, 3, 4, vga_font()[219], 7);  // the editing cursor over it
    auto const reversed = read_reversed_glyph(page, 3, 4);
    ASSERT_TRUE(reversed);
    EXPECT_EQ(reversed->code, 'K');
    EXPECT_EQ(reversed->color, 7);
    xor_glyph(page, 3, 5, vga_font()[219], 7);  // the cursor on a blank
    EXPECT_FALSE(read_reversed_glyph(page, 3, 5));
}

}
}
