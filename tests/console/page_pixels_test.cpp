// Pixel work put off while nobody sees the page leaves, whenever the page is
// read, exactly the pixels, palette, cursor and errors of writing at once:
// each script runs on a console whose page is seen and on one whose page is
// not, and the pages are compared after every step.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/drawing.h"
#include "console/page_pixels.h"
#include "ground/run_time_error.h"
#include "support/fake_host.h"

namespace zembriol::testing {
namespace {

using Step = std::function<void(Console&)>;

// Steps run in order on the same pair of consoles, so each one starts from the page, colour and
// cursor the earlier ones left.
struct Script {
    char const* name;
    std::vector<Step> steps;
};

struct Side {
    explicit Side(bool seen)
    {
        // Set before the console is built, so the console finds the right answer from its first
        // use of the host.
        host.page_is_seen = seen;
        console = std::make_unique<Console>(host);
        console->set_screen_mode(12);
    }
    // The step's error code, or 0.
    int run(Step const& step)
    {
        // Only RunTimeError becomes a code to compare. Any other exception leaves run() and fails
        // the test.
        try {
            step(*console);
        } catch (RunTimeError const& error) {
            return error.code();
        }
        return 0;
    }
    // Declared before the console, which is built on it, so that it is destroyed after the
    // console.
    FakeHost host;
    std::unique_ptr<Console> console;
};

// The bytes are captured by value because the step runs long after the argument is gone. The other
// step makers copy their arguments for the same reason.
Step text(std::string const& bytes)
{
    return [bytes](Console& console) { console.write_text(bytes); };
}
// The casts keep the scripts free of clutter, but coordinates must fit 16 bits to arrive
// unchanged.
Step line(int x1, int y1, int x2, int y2, int color = current_color)
{
    return [=](Console& console) {
        draw_line(console, { static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1) },
            { static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2) }, color);
    };
}
Step box(int x1, int y1, int x2, int y2, int color = current_color)
{
    return [=](Console& console) {
        draw_box(console, { static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1) },
            { static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2) }, color);
    };
}
Step circle(int x, int y, float radius, int color = current_color)
{
    return [=](Console& console) {
        draw_circle(console, { static_cast<std::int16_t>(x), static_cast<std::int16_t>(y) }, Single { radius }, color);
    };
}
// A small capacity makes the fill run out of memory early; the scripts use 4 for that.
Step fill(int x, int y, int paint, int border, std::size_t capacity = 16384)
{
    return [=](Console& console) {
        flood_fill(console, { static_cast<std::int16_t>(x), static_cast<std::int16_t>(y) }, paint, border,
            FillLimits { capacity });
    };
}
Step clear()
{
    return [](Console& console) { console.clear_screen(); };
}
Step color(int value)
{
    return [value](Console& console) { console.screen().set_color(value); };
}
Step cursor(CursorShape shape)
{
    return [shape](Console& console) { console.screen().show_cursor(shape); };
}
Step key_line(bool shown)
{
    return [shown](Console& console) { console.screen().set_key_line_shown(shown); };
}
Step teletype(std::string const& bytes)
{
    return [bytes](Console& console) { console.teletype_write(bytes); };
}

// Many writes between two clears: more than the record holds.
Step many_lines(int count)
{
    // The left end moves down one row per line and the right end seven, both wrapping at 480, so
    // the lines cross and the order of writing shows in the colours.
    return [count](Console& console) {
        for (int i = 0; i < count; ++i)
            draw_line(console, { 0, static_cast<std::int16_t>(i % 480) },
                { 639, static_cast<std::int16_t>((i * 7) % 480) }, i % 16);
    };
}

// Forty lines are more than the 29 rows of the text window, so writing them has to scroll.
std::string scrolled_text()
{
    std::string lines;
    for (int i = 0; i < 40; ++i)
        lines += "line " + std::to_string(i) + "\r";
    return lines;
}

// The seen console is the reference. The scripts mix writes with operations that depend on earlier
// pixels, such as scrolling and fills, and with clears that wipe them. Some coordinates lie far
// off the page, and some steps pass values that may raise errors.
TEST(PagePixelsTest, PutOffWorkLeavesThePageOfWritingAtOnceAfterEveryStep)
{
    // The counts built on most_recorded exceed the record within a single step, by 900 lines and
    // then by more than double. Colour 300 has the low byte 44, which draws as 15.
    std::vector<Script> const scripts {
        { "text, scrolling and the cursor",
            { color(14), text(scrolled_text()), cursor(CursorShape::normal), cursor(CursorShape::insert),
                key_line(true), text("after\tthe tab"), cursor(CursorShape::hidden), key_line(false) } },
        { "lines, boxes and circles, clipped and not",
            { line(-50, -20, 700, 500, 3), box(10, 10, 630, 470, 12), box(-5, 100, 2000, 300),
                circle(320, 240, 100.4f, 9), circle(0, 0, 700.0f, 2), circle(600, 20, 0.0f), line(5, 5, 5, 5, 300) } },
        { "fills that read what is put off",
            { box(100, 100, 300, 300, 4), circle(200, 200, 50.0f, 4), fill(200, 200, 2, 4), fill(120, 120, 5, 4),
                fill(700, 10, 1, 1), line(0, 0, 639, 479, 6), fill(10, 400, 7, 6) } },
        { "a fill out of memory on a page that depends on what was put off",
            { many_lines(60), fill(320, 5, 1, 15, 4), fill(320, 470, 2, 15, 4), text("after") } },
        { "whole-page clears between writes",
            { text("before"), line(0, 0, 639, 479), clear(), circle(100, 100, 30.0f), clear(), clear(), text("after"),
                fill(100, 100, 3, 3) } },
        { "more writes than the record holds",
            { many_lines(static_cast<int>(PagePixels::most_recorded) + 900), text("end"), clear(),
                many_lines(static_cast<int>(PagePixels::most_recorded) * 2 + 3) } },
        { "errors leave both alike",
            { color(20), circle(100, 100, -1.0f), circle(100, 100, 40000.0f), line(0, 0, 30000, 1, 2),
                teletype("teletype text\r\nnext"), text("x") } },
    };
    for (auto const& script : scripts) {
        // Each script gets a fresh pair, so nothing carries over from the one before.
        Side seen { true };
        Side unseen { false };
        int step_number = 0;
        for (auto const& step : script.steps) {
            ++step_number;
            // The two sides share no state, so it does not matter which runs first. An error
            // counts as agreement when both raise the same code, and the script then goes on,
            // which shows whether the failed step left the pages alike.
            EXPECT_EQ(unseen.run(step), seen.run(step)) << script.name << ", step " << step_number;
            Page const& expected = seen.console->page();
            // Asking for the page is what brings put-off work into its pixels, so this call has to
            // come before the comparison.
            Page const& actual = unseen.console->page();
            // Compared as a plain truth value, so a failure names the script and step instead of
            // printing 640 * 480 pixels.
            EXPECT_TRUE(actual.pixels == expected.pixels) << script.name << ", step " << step_number;
            EXPECT_EQ(actual.palette, expected.palette) << script.name;
            EXPECT_EQ(actual.display_cursor, expected.display_cursor) << script.name;
        }
    }
}

// Work put off is still put off when nothing reads the page: the pixels
// are behind until the page is asked for.
TEST(PagePixelsTest, NothingIsWrittenUntilThePageIsRead)
{
    FakeHost host;
    // Has to precede the console, as in Side.
    host.page_is_seen = false;
    Console console { host };
    console.set_screen_mode(12);
    draw_line(console, { 0, 0 }, { 639, 0 }, 9);
    // Stops here if the host was given no page, since the next line reads through the pointer.
    ASSERT_NE(host.shown_page, nullptr);
    // Looks at the page through the host's pointer, which does not trigger the pending work. The
    // line crosses x = 300, so 0 means it has not been written yet.
    EXPECT_EQ(host.shown_page->at(300, 0), 0);
    // The same pixel asked for through the console comes out drawn.
    EXPECT_EQ(console.page().at(300, 0), 9);
}

}
}
