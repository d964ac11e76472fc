#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <thread>

#include "ground/font.h"
#include "ground/page.h"
#include "ground/page_cells.h"
#include "ground/run_time_error.h"
#include "keyboard/pc_keyboard.h"
#include "page_window_fixture.h"
#include "platform/window/window_host.h"
#include "platform/window/window_screen.h"
#include "third_party_leaks.h"
#include "x_server.h"
#include "xwd_image.h"

namespace zembriol {
namespace {

using namespace std::chrono_literals;

constexpr int screen_width = 1600;
constexpr int screen_height = 1200;

std::uint32_t rgb(Rgb6 colour)
{
    return (std::uint32_t { to_8_bit(colour.red) } << 16) | (std::uint32_t { to_8_bit(colour.green) } << 8)
        | to_8_bit(colour.blue);
}

std::string page_mismatch(testing::XwdImage const& image, Page const& page)
{
    return testing::page_mismatch(image, [&page](int x, int y) { return rgb(page.palette[page.at(x, y)]); });
}

class WindowDisplayTest : public testing::PageWindowTest {
protected:
    WindowDisplayTest()
        : PageWindowTest(screen_width, screen_height)
    {
    }

    void focus() { xdotool("windowfocus --sync " + std::to_string(m_window)); }

    // The host's SDL window, found by its title.
    static SDL_Window* program_sdl_window()
    {
        for (Uint32 id = 1; id < 64; ++id) {
            SDL_Window* window = SDL_GetWindowFromID(id);
            if (window && std::string_view(SDL_GetWindowTitle(window)) == "ZEMBRIOL")
                return window;
        }
        return nullptr;
    }

    // Waits until a grab of the window has the given size and shows the
    // page; the last difference otherwise.
    std::string shows_page_at(int width, int height)
    {
        std::string problem;
        pump_until([&] {
            auto const image = testing::grab_window(display(), m_window, problem);
            if (!image)
                return false;
            if (image->width != width || image->height != height) {
                problem = "the window is " + std::to_string(image->width) + "x" + std::to_string(image->height);
                return false;
            }
            problem = page_mismatch(*image, *m_page);
            return problem.empty();
        });
        return problem;
    }

    // Grabs the window until it shows the page, while the host does not
    // wait, so whatever is seen was presented already; the last difference
    // otherwise.
    std::string shows_page_without_waiting(std::chrono::milliseconds timeout)
    {
        std::string problem;
        auto const give_up = std::chrono::steady_clock::now() + timeout;
        do {
            auto const image = testing::grab_window(display(), m_window, problem);
            if (image)
                problem = page_mismatch(*image, *m_page);
            if (problem.empty())
                break;
            std::this_thread::sleep_for(20ms);
        } while (std::chrono::steady_clock::now() < give_up);
        return problem;
    }

    // Text in all sixteen colours, a pattern of every index, and one
    // palette entry changed, so the whole lookup is in view.
    void draw_known_page()
    {
        Page& page = *m_page;
        for (int colour = 1; colour < 16; ++colour) {
            int column = 2 + colour;
            for (char c : "Colour " + std::to_string(colour) + " \xB0\xB1\xB2\xDB AaZz09#@")
                paint_glyph(
                    page, colour, column++, vga_font()[static_cast<std::uint8_t>(c)], static_cast<ColorIndex>(colour));
        }
        for (int y = 400; y < page_height; ++y) {
            for (int x = 0; x < page_width; ++x)
                page.at(x, y) = static_cast<ColorIndex>((x / 3 + y) % 16);
        }
        page.palette[5] = { 10, 20, 30 };
        page.touch();
    }
};

TEST_F(WindowDisplayTest, ShowsThePagePixelForPixelAtItsScale)
{
    open_window();
    draw_known_page();
    // The largest whole factor that fits 1600x1200 with room for a frame: 2.
    EXPECT_EQ(shows_page_at(1280, 960), "");
}

TEST_F(WindowDisplayTest, AResizeKeepsThePageCrispAtTheNewFactor)
{
    open_window();
    draw_known_page();
    xdotool("windowsize --sync " + std::to_string(m_window) + " 700 500");
    EXPECT_EQ(shows_page_at(700, 500), "");
    // Within the screen from where the window stands, or xwd sees only part of it.
    xdotool("windowsize --sync " + std::to_string(m_window) + " 1400 1050");
    EXPECT_EQ(shows_page_at(1400, 1050), "");
}

// Smaller than the page (a tiling window manager, a dragged border; with no
// window manager the minimum size is only a hint): the page scaled down to
// fit, centred, none of it cut off.
TEST_F(WindowDisplayTest, AWindowSmallerThanThePageShowsAllOfItScaledDown)
{
    open_window();
    Page& page = *m_page;
    // A bright block in each corner, and one colour for the rest.
    for (int y = 0; y < page_height; ++y) {
        for (int x = 0; x < page_width; ++x) {
            bool const left = x < 64, top = y < 48, right = x >= page_width - 64, bottom = y >= page_height - 48;
            page.at(x, y) = (left || right) && (top || bottom) ? (top ? (left ? 12 : 10) : (left ? 9 : 14)) : 1;
        }
    }
    page.touch();
    xdotool("windowsize --sync " + std::to_string(m_window) + " 300 200");
    // 480 rows into 200: a factor of 200/480, so 267x200 centred in 300.
    std::string problem;
    bool const seen = pump_until([&] {
        auto const image = testing::grab_window(display(), m_window, problem);
        if (!image || image->width != 300 || image->height != 200) {
            problem = image ? "the window is " + std::to_string(image->width) + "x" + std::to_string(image->height)
                            : problem;
            return false;
        }
        auto const colour = [&](int index) { return rgb(page.palette[index]); };
        std::ostringstream why;
        auto expect = [&](int x, int y, std::uint32_t wanted) {
            if (image->at(x, y) != wanted)
                why << "(" << x << "," << y << ") is " << std::hex << image->at(x, y) << ", not " << wanted << std::dec
                    << "; ";
        };
        expect(5, 100, 0);  // the bars beside the page
        expect(294, 100, 0);
        expect(24, 8, colour(12));  // each corner of the page, inside the window
        expect(275, 8, colour(10));
        expect(24, 191, colour(9));
        expect(275, 191, colour(14));
        expect(150, 100, colour(1));
        problem = why.str();
        return problem.empty();
    });
    EXPECT_TRUE(seen) << problem;
}

TEST_F(WindowDisplayTest, ClosingTheWindowEndsTheProgram)
{
    open_window();
    ASSERT_TRUE(testing::send_close_request(display(), m_window));
    bool ended = false;
    try {
        pump_until([] { return false; }, 5s);
    } catch (ProgramExit const& exit) {
        ended = true;
        EXPECT_EQ(exit.exit_code(), 0);
    }
    EXPECT_TRUE(ended);
}

TEST_F(WindowDisplayTest, ASignalEndsAWaitWithoutDeadline)
{
    open_window();
    std::thread sender([] {
        std::this_thread::sleep_for(100ms);
        kill(getpid(), SIGTERM);
    });
    auto const started = std::chrono::steady_clock::now();
    EXPECT_THROW(m_keys.wait_for_event(*m_host, std::nullopt), ProgramExit);
    sender.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
}

// The title bar and the task switcher take the icon from _NET_WM_ICON:
// width, height, then each pixel as ARGB, rows top first.
TEST_F(WindowDisplayTest, TheWindowCarriesItsIconPixelForPixel)
{
    open_window({ 3, 2, { 0, 1, 2, 2, 1, 0 }, { { 0, 0, 0 }, { 255, 0, 0 }, { 10, 200, 30 } } });
    auto const property = testing::command_output("DISPLAY=" + display() + " xprop -id " + std::to_string(m_window)
        + " -notype -f _NET_WM_ICON 32c '=$0+' _NET_WM_ICON");
    ASSERT_TRUE(property);
    auto const values = property->substr(property->find('=') + 1);
    EXPECT_EQ(std::regex_replace(values, std::regex("\\s"), ""),
        "3,2,4278190080,4294901760,4278896670,4278896670,4294901760,4278190080")
        << *property;
}

// Before the page is shown (or when it could not be) no key can come: a
// wait for a key alone ends the program instead of waiting for ever.
TEST_F(WindowDisplayTest, AWaitForAKeyWithNoWindowEndsTheProgram)
{
    ASSERT_TRUE(window_display_available());
    m_host = make_window_host({});
    ASSERT_NE(m_host, nullptr);
    EXPECT_THROW(m_keys.wait_for_event(*m_host, std::nullopt), ProgramExit);
    // A wait with a deadline still just lets the time pass.
    auto const deadline = m_host->now() + HostTime { 20000 };
    m_keys.wait_for_event(*m_host, deadline);
    EXPECT_GE(m_host->now(), deadline);
}

// A page changed right after a present is shown at once when the program
// waits, not a display refresh later.
TEST_F(WindowDisplayTest, APageChangedJustAfterAPresentIsShownWhenTheProgramWaits)
{
    open_window();
    m_keys.wait_for_event(*m_host, m_host->now() + 1ms);
    draw_known_page();
    m_keys.wait_for_event(*m_host, m_host->now() + 1ms);

    EXPECT_EQ(shows_page_without_waiting(2s), "");
}

// The measurement aid ends the first wait once the window shows the page
// the program waits on, and not before.
TEST_F(WindowDisplayTest, ExitAfterFirstFrameEndsTheFirstWaitWithThePageShown)
{
    setenv("ZEMBRIOL_WINDOW_EXIT_AFTER_FIRST_FRAME", "1", 1);
    open_window();
    unsetenv("ZEMBRIOL_WINDOW_EXIT_AFTER_FIRST_FRAME");
    draw_known_page();
    auto const started = std::chrono::steady_clock::now();
    EXPECT_THROW(m_keys.wait_for_event(*m_host, m_host->now() + 5s), ProgramExit);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);

    EXPECT_EQ(shows_page_without_waiting(5s), "");
}

TEST_F(WindowDisplayTest, KeysArriveAsPcKeystrokesWithTheirScanCodes)
{
    open_window();
    std::vector<std::uint8_t> raw;
    m_keys.watch_bytes([&](std::uint8_t byte, std::uint8_t) {
        raw.push_back(byte);
        return false;
    });
    focus();
    struct Case {
        char const* keys;
        Keystroke expected;
        std::vector<std::uint8_t> bytes;
    };
    // clang-format off
    Case const cases[] = {
        { "a", { 'a', 0x1E }, { 0x1E, 0x9E } },
        { "shift+a", { 'A', 0x1E }, { 0x2A, 0x1E, 0xAA, 0x9E } },  // xdotool lets go of Shift first
        { "Up", { 0xE0, 0x48 }, { 0xE0, 0x48, 0xE0, 0xC8 } },
        { "F12", { 0x00, 0x86 }, { 0x58, 0xD8 } },
    };
    // clang-format on
    for (auto const& c : cases) {
        SCOPED_TRACE(c.keys);
        raw.clear();
        xdotool(std::string("key ") + c.keys);
        ASSERT_TRUE(pump_until([&] { return raw.size() >= c.bytes.size(); })) << "the key did not arrive";
        EXPECT_EQ(raw, c.bytes);
        EXPECT_EQ(m_keys.take_keystroke(), c.expected);
        EXPECT_EQ(m_keys.take_keystroke(), std::nullopt);
    }
}

// Xvfb has no window manager to carry a full-screen request out: the
// window covers the screen itself, and after each toggle it shows the page
// whole at the scale of its size.
TEST_F(WindowDisplayTest, AltEnterTogglesFullScreenAndStillReachesTheKeyboard)
{
    open_window();
    draw_known_page();
    focus();
    for (bool const fullscreen : { true, false }) {
        SCOPED_TRACE(fullscreen ? "to full screen" : "back to a window");
        xdotool("key alt+Return");
        ASSERT_TRUE(pump_until([&] { return m_keys.peek().has_value(); }));
        EXPECT_EQ(m_keys.take_keystroke(), (Keystroke { 0x00, 0x1C }));  // Alt+Enter
        if (fullscreen)
            EXPECT_EQ(shows_page_at(screen_width, screen_height), "");
        else
            EXPECT_EQ(shows_page_at(1280, 960), "");
    }
}

TEST_F(WindowDisplayTest, ANonUsLayoutTypesItsOwnCharacters)
{
    if (!testing::command_output("command -v setxkbmap >/dev/null 2>&1"))
        GTEST_FAIL() << "setxkbmap is missing (Debian package x11-xkb-utils)";
    ASSERT_TRUE(testing::command_output("setxkbmap -display " + display() + " de"));
    open_window();
    focus();
    struct Case {
        char const* keys;
        Keystroke expected;
    };
    // clang-format off
    Case const cases[] = {
        { "z", { 'z', 0x15 } },            // on the key where US keycaps have Y
        { "adiaeresis", { 0x84, 0x28 } },  // ä, on the US quote key
        { "shift+2", { '"', 0x03 } },
        { "ctrl+z", { 0x19, 0x15 } },      // control codes follow the scan code: Ctrl+Y
    };
    // clang-format on
    for (auto const& c : cases) {
        SCOPED_TRACE(c.keys);
        xdotool(std::string("key ") + c.keys);
        ASSERT_TRUE(pump_until([&] { return m_keys.peek().has_value(); })) << "the key did not arrive";
        EXPECT_EQ(m_keys.take_keystroke(), c.expected);
    }
}

TEST_F(WindowDisplayTest, OnlyARealVideoDriverCountsAsAWindowDisplay)
{
    EXPECT_TRUE(window_display_available());
    testing::keep_display_libraries_loaded();
    SDL_Quit();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    EXPECT_FALSE(window_display_available());
    EXPECT_EQ(make_window_host({}), nullptr);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_FALSE(window_display_available());
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_FALSE(window_display_available());
    EXPECT_EQ(make_window_host({}), nullptr);  // SDL alone would fall back to offscreen
    SDL_Quit();
}

}
}
