// Copying text out of the window with the mouse: xdotool drags and double
// clicks, xclip reads the primary selection and the clipboard back while
// the host serves them.
#include <gtest/gtest.h>

#include <future>

#include "page_window_fixture.h"
#include "platform/window/page_layout.h"

namespace zembriol {
namespace {

using namespace std::chrono_literals;

// A page of two lines of text in a window, and the raw bytes the keyboard got.
class CopyFixture : public testing::PageWindowTest {
protected:
    CopyFixture(int width, int height, WindowScale scale, PageLayout layout)
        : PageWindowTest(width, height, scale)
        , m_layout(layout)
    {
    }

    void SetUp() override
    {
        PageWindowTest::SetUp();
        if (!server_ready())
            return;
        if (!testing::command_output("command -v xclip >/dev/null 2>&1"))
            GTEST_FAIL() << "xclip is missing (Debian package xclip)";
        open_window();
        if (HasFatalFailure())
            return;
        put_text(5, 3, "TENSILE STRENGTH =   -60,000.5 PSI.   ");
        put_text(6, 1, "PERCENT ELONGATION = 25.000");
        m_keys.watch_bytes([this](std::uint8_t byte, std::uint8_t) {
            m_raw.push_back(byte);
            return false;
        });
        m_pixels = m_page->pixels;
        pump_until([] { return false; }, 200ms);
    }

    // The middle of a cell, in the window's coordinates.
    std::string at_cell(int row, int column) const
    {
        int const x = m_layout.x + ((column - 1) * cell_width * 2 + cell_width) * m_layout.width / (2 * page_width);
        int const y = m_layout.y + ((row - 1) * cell_height * 2 + cell_height) * m_layout.height / (2 * page_height);
        return std::to_string(x) + " " + std::to_string(y);
    }

    void drag(TextCell from, TextCell to)
    {
        auto const id = std::to_string(m_window);
        xdotool("mousemove --window " + id + " " + at_cell(from.row, from.column) + " mousedown 1");
        pump_until([] { return false; }, 100ms);
        xdotool("mousemove --window " + id + " " + at_cell(to.row, to.column));
        pump_until([] { return false; }, 100ms);
        xdotool("mouseup 1");
        pump_until([] { return false; }, 100ms);
    }

    // A selection as xclip reads it, served by the host meanwhile.
    std::string read_selection(char const* selection)
    {
        auto reader = std::async(std::launch::async, [&] {
            return testing::command_output(
                "DISPLAY=" + display() + " timeout 5 xclip -o -t UTF8_STRING -selection " + selection);
        });
        pump_until([&] { return reader.wait_for(0s) == std::future_status::ready; });
        return reader.get().value_or("(nothing)");
    }

    PageLayout m_layout;  // where the page stands in the window
    std::vector<std::uint8_t> m_raw;
    decltype(Page::pixels) m_pixels {};
};

// 1600x1200: the window opens at 2x, 1280x960, the page filling it.
class WindowCopyTest : public CopyFixture {
protected:
    WindowCopyTest()
        : CopyFixture(1600, 1200, WindowScale::whole, { 0, 0, 1280, 960, 2, false })
    {
    }
};

// The fit scale in a 1000x700 window: the page 933x700 from x 33.
class WindowCopyFitTest : public CopyFixture {
protected:
    WindowCopyFitTest()
        : CopyFixture(1366, 768, WindowScale::fit, page_layout(1000, 700, WindowScale::fit))
    {
    }
};

TEST_F(WindowCopyFitTest, TheCellsUnderThePointerAreTheOnesCopied)
{
    xdotool("windowsize --sync " + std::to_string(m_window) + " 1000 700");
    pump_until([] { return false; }, 200ms);
    drag({ 5, 24 }, { 6, 7 });
    EXPECT_EQ(read_selection("clipboard"), "-60,000.5 PSI.\nPERCENT");
    xdotool("mousemove --window " + std::to_string(m_window) + " " + at_cell(6, 22) + " click --repeat 2 --delay 60 1");
    pump_until([] { return false; }, 200ms);
    EXPECT_EQ(read_selection("primary"), "25.000");
    // In the bar beside the page a press selects nothing.
    xdotool("mousemove --window " + std::to_string(m_window) + " 10 300 click --repeat 2 --delay 60 1");
    pump_until([] { return false; }, 200ms);
    EXPECT_EQ(read_selection("primary"), "25.000");
}

TEST_F(WindowCopyTest, ADragCopiesTheCellsToBothSelectionsAndShowsThemInverted)
{
    struct Case {
        TextCell from, to;
        char const* text;
    };
    // clang-format off
    Case const cases[] = {
        { { 5, 3 }, { 5, 18 }, "TENSILE STRENGTH" },
        { { 5, 18 }, { 5, 3 }, "TENSILE STRENGTH" },  // dragged backwards
        { { 5, 24 }, { 6, 7 }, "-60,000.5 PSI.\nPERCENT" },  // the row's trailing blanks dropped
        { { 4, 70 }, { 6, 1 }, "\n  TENSILE STRENGTH =   -60,000.5 PSI.\nP" },
    };
    // clang-format on
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        drag(c.from, c.to);
        EXPECT_EQ(read_selection("primary"), c.text);
        EXPECT_EQ(read_selection("clipboard"), c.text);
    }
    // The last selection is drawn inverted over the page, which keeps its pixels.
    std::string problem;
    auto const image = grab_at(1280, 960, problem);
    ASSERT_TRUE(image) << problem;
    Page const& page = *m_page;
    auto const shown = [&](int x, int y) { return image->at(2 * x, 2 * y); };
    auto const colour = [&](int x, int y) {
        auto const entry = page.palette[page.at(x, y)];
        return (std::uint32_t { to_8_bit(entry.red) } << 16) | (std::uint32_t { to_8_bit(entry.green) } << 8)
            | to_8_bit(entry.blue);
    };
    for (auto const& [x, y] : { std::pair { 8 * 75 + 3, 16 * 3 + 5 }, { 8 * 3 + 1, 16 * 4 + 7 }, { 2, 16 * 5 + 8 } })
        EXPECT_EQ(shown(x, y), colour(x, y) ^ 0xFFFFFFu) << x << "," << y;
    for (auto const& [x, y] : { std::pair { 8 * 68 + 3, 16 * 3 + 5 }, { 8 * 2 + 1, 16 * 5 + 7 } })
        EXPECT_EQ(shown(x, y), colour(x, y)) << x << "," << y;
    EXPECT_TRUE(page.pixels == m_pixels) << "the selection changed the page";
    // The program saw nothing of it.
    EXPECT_TRUE(m_raw.empty());
    EXPECT_EQ(m_keys.take_keystroke(), std::nullopt);
}

TEST_F(WindowCopyTest, ADoubleClickCopiesTheNumberWithItsSeparators)
{
    struct Case {
        TextCell cell;
        char const* text;
    };
    // clang-format off
    Case const cases[] = {
        { { 5, 28 }, "-60,000.5" },  // the sentence's point is not the number's
        { { 5, 24 }, "-60,000.5" },
        { { 6, 25 }, "25.000" },
    };
    // clang-format on
    auto const id = std::to_string(m_window);
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        xdotool(
            "mousemove --window " + id + " " + at_cell(c.cell.row, c.cell.column) + " click --repeat 2 --delay 60 1");
        pump_until([] { return false; }, 200ms);
        EXPECT_EQ(read_selection("clipboard"), c.text);
        EXPECT_EQ(read_selection("primary"), c.text);
    }
    EXPECT_TRUE(m_raw.empty());
}

// A click without a drag selects nothing and leaves the selections alone.
TEST_F(WindowCopyTest, AClickAloneCopiesNothing)
{
    drag({ 6, 1 }, { 6, 7 });
    ASSERT_EQ(read_selection("clipboard"), "PERCENT");
    xdotool("mousemove --window " + std::to_string(m_window) + " " + at_cell(5, 5) + " click 1");
    pump_until([] { return false; }, 200ms);
    EXPECT_EQ(read_selection("clipboard"), "PERCENT");
    EXPECT_EQ(read_selection("primary"), "PERCENT");
}

}
}
