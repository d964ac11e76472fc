#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "ground/font.h"
#include "ground/page_cells.h"
#include "platform/shared/text_selection.h"

namespace zembriol {
namespace {

class TextSelectionTest : public ::testing::Test {
protected:
    void put(int row, int column, std::string_view text, ColorIndex colour = 7)
    {
        for (unsigned char code : text)
            paint_glyph(*m_page, row, column++, vga_font()[code], colour);
    }

    std::unique_ptr<Page> m_page = std::make_unique<Page>();
};

TEST_F(TextSelectionTest, CopiesTheCellsInReadingOrderWithoutTrailingBlanks)
{
    put(2, 1, "TENSILE STRENGTH = 60,000 PSI");
    put(3, 3, "\x01 \xB0 caf\x82", 14);  // pictured, shaded and accented codes, in another colour
    // A cell of drawing, not a character.
    for (int y = 0; y < cell_height; ++y)
        m_page->at(8 * 10 + y % 8, 3 * cell_height + y) = 4;
    struct Case {
        TextCell from, to;
        char const* text;
    };
    // clang-format off
    Case const cases[] = {
        { { 2, 1 }, { 2, 7 }, "TENSILE" },
        { { 2, 7 }, { 2, 1 }, "TENSILE" },
        { { 2, 20 }, { 3, 80 }, "60,000 PSI\n  \u263A \u2591 caf\u00E9" },
        { { 3, 70 }, { 2, 27 }, "PSI\n  \u263A \u2591 caf\u00E9" },
        { { 1, 1 }, { 1, 80 }, "" },
        { { 4, 1 }, { 4, 80 }, "" },  // drawing copies as blanks, and blanks are dropped
    };
    // clang-format on
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        TextSelection selection;
        selection.start(c.from);
        selection.extend(c.to);
        EXPECT_EQ(selection.text(*m_page), c.text);
    }
}

TEST_F(TextSelectionTest, HoldsTheCellsBetweenItsEnds)
{
    TextSelection selection;
    EXPECT_FALSE(selection.contains(1, 1));
    selection.start({ 5, 70 });
    auto const first = selection.generation();
    selection.extend({ 7, 3 });
    EXPECT_NE(selection.generation(), first);
    for (auto const& [row, column, inside] : { std::tuple { 5, 69, false }, { 5, 70, true }, { 5, 80, true },
             { 6, 1, true }, { 6, 80, true }, { 7, 3, true }, { 7, 4, false }, { 4, 75, false } })
        EXPECT_EQ(selection.contains(row, column), inside) << row << "," << column;
    selection.clear();
    EXPECT_TRUE(selection.empty());
    EXPECT_FALSE(selection.contains(6, 1));
}

TEST_F(TextSelectionTest, FindsTheNumberAroundACell)
{
    put(1, 1, "LOAD: -60,000.5 LB.   AREA 0.2003, 12 3.   .5 X ,7");
    struct Case {
        int column;
        std::optional<std::pair<int, int>> columns;
    };
    // clang-format off
    Case const cases[] = {
        { 8, std::pair { 7, 15 } },    // from a digit: the sign, the comma and the point with it
        { 10, std::pair { 7, 15 } },   // from the comma
        { 7, std::nullopt },           // the sign alone is no number
        { 19, std::nullopt },          // the sentence's point
        { 28, std::pair { 28, 33 } },  // "0.2003", not the comma after it
        { 36, std::pair { 36, 37 } },  // "12": the blank ends it
        { 39, std::pair { 39, 39 } },
        { 43, std::nullopt },          // a blank
        { 45, std::pair { 44, 45 } },  // ".5": a point before digits starts the number
        { 47, std::nullopt },          // a letter
        { 49, std::pair { 50, 50 } },  // a comma does not
    };
    // clang-format on
    for (auto const& c : cases) {
        SCOPED_TRACE(c.column);
        auto const found = number_around(*m_page, { 1, c.column });
        if (!c.columns) {
            EXPECT_EQ(found, std::nullopt);
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(found->first, (TextCell { 1, c.columns->first }));
        EXPECT_EQ(found->second, (TextCell { 1, c.columns->second }));
    }
}

TEST(CellAtPagePoint, CountsCellsOfEightBySixteen)
{
    EXPECT_EQ(cell_at_page_point(0, 0), (TextCell { 1, 1 }));
    EXPECT_EQ(cell_at_page_point(639, 479), (TextCell { 30, 80 }));
    EXPECT_EQ(cell_at_page_point(15, 16), (TextCell { 2, 2 }));
    EXPECT_EQ(cell_at_page_point(-1, 5), std::nullopt);
    EXPECT_EQ(cell_at_page_point(640, 5), std::nullopt);
    EXPECT_EQ(cell_at_page_point(5, 480), std::nullopt);
}

}
}
