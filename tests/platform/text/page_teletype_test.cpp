#include <gtest/gtest.h>

#include <memory>

#include "ground/font.h"
#include "ground/page_cells.h"
#include "platform/text/page_teletype.h"

namespace zembriol {
namespace {

void print(Page& page, int row, int column, std::string_view text)
{
    for (char c : text)
        paint_glyph(page, row, column++, vga_font()[static_cast<std::uint8_t>(c)], 15);
    page.display_cursor = { row, column };
}

TEST(PageTeletypeTest, EachTextOnceInReadingOrderWithThePromptLeftOpen)
{
    auto page = std::make_unique<Page>();
    PageTeletype teletype;
    // A menu: its items drawn in any order, a key written over its item.
    print(*page, 14, 20, "( ) COMPUTE");
    print(*page, 14, 21, "1");
    print(*page, 5, 30, "M A I N");
    print(*page, 22, 25, "ENTER YOUR CHOICE : ");
    EXPECT_EQ(teletype.update(*page), "M A I N\n(1) COMPUTE\nENTER YOUR CHOICE : ");
    EXPECT_EQ(teletype.update(*page), "");

    // The line typed ("1", echoed by the terminal), the page's own echo of
    // it, a new screen.
    teletype.line_entered();
    print(*page, 22, 45, "1");
    page = std::make_unique<Page>();
    print(*page, 5, 19, "T E N S I L E");
    print(*page, 10, 16, "Enter the PSI:");
    print(*page, 10, 61, "? ");
    EXPECT_EQ(teletype.update(*page), "T E N S I L E\nEnter the PSI:" + std::string(31, ' ') + "? ");

    teletype.line_entered();
    print(*page, 10, 63, "60000");
    print(*page, 14, 19, "Enter the Area:? ");
    EXPECT_EQ(teletype.update(*page), "Enter the Area:? ");

    // The result and its unit on one line; the key prompt.
    teletype.line_entered();
    print(*page, 14, 36, "2");
    print(*page, 20, 12, "The Strength is:  30,000 lb / in");
    print(*page, 25, 30, "PRESS ANY KEY TO CONTINUE");
    EXPECT_EQ(teletype.update(*page), "The Strength is:  30,000 lb / in\nPRESS ANY KEY TO CONTINUE");
    EXPECT_EQ(teletype.finish(), "\n");
    EXPECT_EQ(teletype.finish(), "");
}

TEST(PageTeletypeTest, APromptWithTextAfterItsEntryAndOneLeftUnanswered)
{
    auto page = std::make_unique<Page>();
    PageTeletype teletype;
    print(*page, 10, 17, "Enter the Area:");
    print(*page, 10, 65, "IN");
    page->display_cursor = { 10, 59 };
    EXPECT_EQ(teletype.update(*page), "Enter the Area:" + std::string(33, ' ') + "IN ");
    teletype.line_entered();
    print(*page, 10, 59, "4");  // typed into the gap: already shown by the terminal
    print(*page, 12, 1, "Redo from start");
    print(*page, 13, 1, "? ");
    EXPECT_EQ(teletype.update(*page), "Redo from start\n? ");
    // Text after a prompt nobody answered starts a line of its own.
    print(*page, 15, 1, "Division by zero");
    print(*page, 17, 1, "Hit any key");
    EXPECT_EQ(teletype.update(*page), "\nDivision by zero\nHit any key");
}

TEST(PageTeletypeTest, TextScrolledUpIsNotWrittenAgain)
{
    auto page = std::make_unique<Page>();
    PageTeletype teletype;
    for (int row = 1; row <= 29; ++row)
        print(*page, row, 1, "line " + std::to_string(row));
    page->display_cursor = { 30, 1 };
    teletype.update(*page);
    scroll_text_rows(*page, 1, 30);
    print(*page, 29, 1, "line 30");
    print(*page, 30, 1, "? ");
    EXPECT_EQ(teletype.update(*page), "line 30\n? ");
}

}
}
