/*
 * Checks what a snapshot leaves behind: a text picture of the page and an indexed PNG, written
 * side by side under one name. One hand-drawn page feeds both checks, so each expected character
 * and pixel traces back to a call in its builder. The text picture is compared as a whole string,
 * the PNG by reading it back, and the remaining tests cover refused names and a directory that
 * cannot be made.
 */
#include "ground/font.h"
#include "platform/headless/headless_fixture.h"
#include "platform/shared/snapshot.h"
#include "support/png_reader.h"

namespace zembriol::testing {
namespace {

void paint_glyph(Page& page, int row, int column, std::uint8_t code, ColorIndex color)
{
    // Rows and columns count from 1, pixels from 0. In each font row the highest bit is the
    // leftmost pixel, hence 0x80 >> x. Unlit pixels are written as 0, so whatever the cell held
    // before is replaced.
    auto const& glyph = vga_font()[code];
    for (int y = 0; y < cell_height; ++y) {
        for (int x = 0; x < cell_width; ++x) {
            bool const on = (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
            page.at((column - 1) * cell_width + x, (row - 1) * cell_height + y) = on ? color : 0;
        }
    }
}

// A page with a few known cells: 'A' in yellow, the pictured code 1 in
// green, the house (127) in bright white, a speck of drawing, a line down
// two cells and a letter in reverse.
std::unique_ptr<Page> known_page()
{
    auto page = std::make_unique<Page>();
    paint_glyph(*page, 1, 1, 'A', 14);
    paint_glyph(*page, 2, 80, 1, 2);
    paint_glyph(*page, 30, 2, 127, 15);
    page->at(39 * cell_width + 3, 29 * cell_height + 5) = 4;  // row 30, column 40
    for (int y = 16; y < 48; ++y)
        page->at(2 * cell_width + 4, y) = 9;  // column 3, rows 2 and 3
    paint_glyph(*page, 30, 80, 'K', 7);
    // Swapping 0 and 7 turns the K into colour 0 on a ground of 7; the text picture must still
    // recognise the letter.
    for (int y = 0; y < cell_height; ++y) {
        for (int x = 0; x < cell_width; ++x) {
            auto& pixel = page->at(79 * cell_width + x, 29 * cell_height + y);
            pixel = pixel == 0 ? 7 : 0;
        }
    }
    // Palette parts run from 0 to 63. These three exercise the scaling to 8 bits: 63 gives 255, 32
    // gives 129.5 and so 130, and 1 gives 4.05 and so 4.
    page->palette[1] = { 63, 32, 1 };
    page->display_cursor = { 22, 45 };
    return page;
}

std::string blank_row(char fill) { return std::string(80, fill) + "\n"; }

TEST(SnapshotTest, TheTextPictureShowsCharactersColoursCursorAndBells)
{
    auto const page = known_page();
    std::string expected;
    expected += "A" + std::string(79, ' ') + "\n";
    // The widths add up to the 80 columns: 2 blanks, the line in column 3, 76 blanks, then column
    // 80.
    expected += "  \u2577" + std::string(76, ' ') + "\u263A\n";  // the line's top end, the pictured 1
    expected += "  \u2575" + std::string(77, ' ') + "\n";  // its foot
    for (int row = 4; row <= 29; ++row)
        expected += blank_row(' ');
    expected += " \u2302" + std::string(37, ' ') + "\u00B7" + std::string(39, ' ') + "K\n";  // the house, a speck
    expected += "\n";
    // The second block gives each character's colour as one hex digit, so 14 is e.
    expected += "e" + std::string(79, '.') + "\n";
    expected += std::string(79, '.') + "2\n";
    for (int row = 3; row <= 29; ++row)
        expected += blank_row('.');
    // Only the house has a colour here: the speck and the reversed K both show as a dot.
    expected += ".f" + std::string(78, '.') + "\n";
    expected += "\n";
    expected += "display cursor: 22,45\n";
    expected += "bells: 3\n";
    EXPECT_EQ(page_text_picture(*page, 3), expected);
}

TEST(SnapshotTest, ThePngHoldsTheIndicesAndThePaletteInEightBits)
{
    TemporaryDirectory directory;
    auto const page = known_page();
    std::string error;
    // Neither "new" nor "pictures" was made beforehand, so the write has to create both levels.
    ASSERT_TRUE(write_snapshot(directory.file("new/pictures"), "known", *page, 0, error)) << error;

    auto const read = read_png(directory.file("new/pictures/known.png"));
    ASSERT_TRUE(read);
    auto const& png = *read;
    EXPECT_EQ(png.width, 640u);
    EXPECT_EQ(png.height, 480u);
    EXPECT_EQ(png.bit_depth, 8);
    EXPECT_EQ(png.color_type, PNG_COLOR_TYPE_PALETTE);
    ASSERT_EQ(png.palette.size(), 16u);
    using Entry = PngContents::Entry;
    EXPECT_EQ(png.palette[0], (Entry { 0, 0, 0 }));
    EXPECT_EQ(png.palette[1], (Entry { 255, 130, 4 }));  // v*255/63 rounded
    EXPECT_EQ(png.palette[6], (Entry { 170, 85, 0 }));
    EXPECT_EQ(png.palette[15], (Entry { 255, 255, 255 }));
    EXPECT_TRUE(std::equal(png.pixels.begin(), png.pixels.end(), page->pixels.begin(), page->pixels.end()));

    EXPECT_EQ(directory.read("new/pictures/known.txt"), page_text_picture(*page, 0));
}

TEST(SnapshotTest, OnlyPlainFileNamesAreWritten)
{
    TemporaryDirectory directory;
    Page page;
    for (std::string name : { "../escape", "a/b", "..", "" }) {
        std::string error;
        EXPECT_FALSE(write_snapshot(directory.file("in"), name, page, 0, error)) << name;
        EXPECT_FALSE(error.empty());
    }
    // Joined to "in", the name "../escape" would land here, one level up.
    EXPECT_FALSE(std::filesystem::exists(directory.path() / "escape.png"));
}

TEST(SnapshotTest, AnUnwritableDirectoryIsAFailureWithItsReason)
{
    TemporaryDirectory directory;
    // A plain file stands where the directory should be, which fails whatever rights the test runs
    // with.
    directory.write("plain-file", "x");
    Page page;
    std::string error;
    EXPECT_FALSE(write_snapshot(directory.file("plain-file"), "name", page, 0, error));
    EXPECT_NE(error.find("name.png"), std::string::npos) << error;
}

}
}
