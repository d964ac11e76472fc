#include <gtest/gtest.h>

#include "ground/font.h"
#include "ground/page_cells.h"
#include "platform/shared/page_text_mirror.h"

namespace zembriol {
namespace {

void print(Page& page, int row, int column, std::string_view text)
{
    for (char c : text)
        paint_glyph(page, row, column++, vga_font()[static_cast<std::uint8_t>(c)], 15);
}

// The editing cursor at (row, column), as the line editor draws it, or
// taken off again.
void put_cursor(Page& page, int row, int column)
{
    xor_glyph(page, row, column, vga_font()[219], 15);
    page.display_cursor = { row, column };
    page.cursor_shown = !page.cursor_shown;
}

using Texts = std::vector<std::string>;

TEST(PageTextMirrorTest, RowsAsTextWithoutDrawingOrTheEditingCursor)
{
    auto page = std::make_unique<Page>();
    for (int x = 0; x < page_width; ++x)
        page->at(x, 16 * 4 + 3) = 13;  // a frame line through row 5
    print(*page, 5, 30, "M A I N");
    print(*page, 22, 24, "ENTER YOUR CHOICE : ");
    put_cursor(*page, 22, 44);
    PageTextMirror mirror;
    mirror.update(*page);
    EXPECT_EQ(mirror.rows()[4], std::string(29, ' ') + "M A I N");
    EXPECT_EQ(mirror.rows()[21], std::string(23, ' ') + "ENTER YOUR CHOICE :");
    EXPECT_EQ(mirror.rows()[0], "");
    EXPECT_EQ(mirror.text(), mirror.rows()[4] + "\n" + mirror.rows()[21] + "\n");
}

TEST(PageTextMirrorTest, AnnouncesNewTextInReadingOrderAndTheTypedLineOnceItIsEntered)
{
    auto page = std::make_unique<Page>();
    PageTextMirror mirror;
    print(*page, 5, 30, "T I T L E");
    print(*page, 10, 10, "First? ");
    put_cursor(*page, 10, 17);
    EXPECT_EQ(mirror.update(*page).announcements, (Texts { "T I T L E", "First?" }));

    // Typing on the cursor's row: the rows change, nothing is announced.
    put_cursor(*page, 10, 17);  // the cursor's exclusive-or taken off
    print(*page, 10, 17, "12");
    put_cursor(*page, 10, 19);
    auto typing = mirror.update(*page);
    EXPECT_TRUE(typing.rows_changed);
    EXPECT_EQ(typing.announcements, Texts {});

    // Enter: the line as typed, then the next prompt.
    put_cursor(*page, 10, 19);
    print(*page, 14, 10, "Second? ");
    put_cursor(*page, 14, 18);
    EXPECT_EQ(mirror.update(*page).announcements, (Texts { "First? 12", "Second?" }));

    // The result and the key prompt; nothing said twice.
    put_cursor(*page, 14, 18);
    print(*page, 14, 18, "3");
    print(*page, 18, 10, "Result:  4.000  %");
    print(*page, 24, 30, "PRESS ANY KEY");
    page->display_cursor = { 24, 43 };
    EXPECT_EQ(mirror.update(*page).announcements, (Texts { "Second? 3", "Result:  4.000  %", "PRESS ANY KEY" }));
    EXPECT_EQ(mirror.update(*page).announcements, Texts {});
}

}
}
