// Key to pixels in the window display: an X key event sent with XTest to
// the moment the window's pixels at the typed character's cell change, for
// typing "1" and Backspace at the menu prompt in turn; beside the same for
// bench/bare_window in its key mode (a bare SDL program that converts and
// presents its whole page at each key), one key to each in turns first.
// Each pair gives a ratio; the budget (1.3) is on the median ratio. The
// 99th percentile against one frame (16.7 ms) is printed for the record:
// an absolute time measures the machine as much as the program.
//
// What it catches: zembriol answers a key in 0.8 to 1 times the bare
// program's time (0.79 to 0.95 at load 11 to 31, 0.99 on a quiet machine;
// most of both is the X server's); about 1 ms more CPU at each present
// gives 1.41, about 3 ms 2.28. Run by tools/measure-window-keys.sh with the
// two windows' ids.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "bench/key_latency.h"
#include "bench/side_by_side.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int keys = 200;
constexpr auto give_up_after = std::chrono::seconds(2);

double milliseconds_since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The window's pixels of one text cell, at the window's scale.
class CellWatch {
public:
    CellWatch(Display* display, Window window, int row, int column)
        : m_display(display)
        , m_window(window)
    {
        XWindowAttributes attributes {};
        XGetWindowAttributes(display, window, &attributes);
        int const scale = std::max(1, std::min(attributes.width / 640, attributes.height / 480));
        m_x = (attributes.width - 640 * scale) / 2 + (column - 1) * 8 * scale;
        m_y = (attributes.height - 480 * scale) / 2 + (row - 1) * 16 * scale;
        m_width = 8 * scale;
        m_height = 16 * scale;
    }

    std::vector<char> grab() const
    {
        XImage* image = XGetImage(m_display, m_window, m_x, m_y, static_cast<unsigned>(m_width),
            static_cast<unsigned>(m_height), AllPlanes, ZPixmap);
        if (!image)
            return {};
        std::vector<char> pixels(image->data, image->data + image->bytes_per_line * image->height);
        XDestroyImage(image);
        return pixels;
    }

private:
    Display* m_display;
    Window m_window;
    int m_x { 0 }, m_y { 0 }, m_width { 0 }, m_height { 0 };
};

void tap(Display* display, KeySym symbol)
{
    KeyCode const code = XKeysymToKeycode(display, symbol);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
}

void focus(Display* display, Window window)
{
    XRaiseWindow(display, window);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// Milliseconds from a key to the cell's pixels changing; -1 when they
// change by themselves or not within two seconds.
double time_key(Display* display, Window window, CellWatch const& cell, KeySym symbol, double& grab_ms)
{
    focus(display, window);
    auto const before = cell.grab();
    auto const grab_start = Clock::now();
    if (cell.grab() != before)
        return -1;
    grab_ms = std::max(grab_ms, milliseconds_since(grab_start));
    auto const start = Clock::now();
    tap(display, symbol);
    while (cell.grab() == before && Clock::now() - start < give_up_after) { }
    if (Clock::now() - start >= give_up_after)
        return -1;
    return milliseconds_since(start);
}

constexpr double budget = 1.3;

}

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WINDOW-ID BARE-WINDOW-ID\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "window_key_latency: no X display\n");
        return 1;
    }
    auto const window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    auto const bare = static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
    focus(display, window);

    // Past the title screen to the menu, whose prompt leaves typing at
    // row 22, column 45.
    tap(display, XK_space);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    CellWatch const cell { display, window, 22, 45 };
    CellWatch const bare_cell { display, bare, 22, 45 };

    std::vector<double> latencies, bare_latencies, ratios;
    double grab_ms = 0;
    for (int i = 0; i < keys; ++i) {
        KeySym const symbol = i % 2 == 0 ? XK_1 : XK_BackSpace;
        double ours = 0, theirs = 0;
        if (i % 4 < 2) {
            ours = time_key(display, window, cell, symbol, grab_ms);
            theirs = time_key(display, bare, bare_cell, symbol, grab_ms);
        } else {
            theirs = time_key(display, bare, bare_cell, symbol, grab_ms);
            ours = time_key(display, window, cell, symbol, grab_ms);
        }
        if (ours < 0 || theirs < 0)
            break;  // a page that changes by itself or never: nothing to measure
        latencies.push_back(ours);
        bare_latencies.push_back(theirs);
        ratios.push_back(ours / theirs);
    }
    XCloseDisplay(display);
    char note[80];
    std::snprintf(note, sizeof note, "one look at the pixels takes at most %.3f ms", grab_ms);
    zembriol::bench::report_key_latency("X key event to window pixels", latencies, keys, note);
    auto summary = zembriol::bench::summarize(ratios, bare_latencies, latencies);
    summary.baseline_seconds /= 1000;  // milliseconds here; report_ratio prints microseconds
    summary.subject_seconds /= 1000;
    bool const within
        = zembriol::bench::report_ratio("X key event to window pixels / to a bare SDL program's", summary, budget);
    return within && latencies.size() == keys ? 0 : 1;
}
