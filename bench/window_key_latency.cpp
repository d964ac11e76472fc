// Key to pixels in the window display: an X key event sent with XTest to
// the moment the window's pixels at the typed character's cell change, for
// typing "1" and Backspace at the menu prompt in turn. Run by
// tools/measure-window-keys.sh with the window's id.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "bench/key_latency.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int keys = 100;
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

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW-ID\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "window_key_latency: no X display\n");
        return 1;
    }
    auto const window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    XRaiseWindow(display, window);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);

    // Past the title screen to the menu, whose prompt leaves typing at
    // row 22, column 45.
    tap(display, XK_space);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    CellWatch const cell { display, window, 22, 45 };

    std::vector<double> latencies;
    double grab_ms = 0;
    for (int i = 0; i < keys; ++i) {
        auto const before = cell.grab();
        auto const grab_start = Clock::now();
        if (cell.grab() != before)
            break;  // the page changes by itself: nothing to measure
        grab_ms = std::max(grab_ms, milliseconds_since(grab_start));
        auto const start = Clock::now();
        tap(display, i % 2 == 0 ? XK_1 : XK_BackSpace);
        while (cell.grab() == before && Clock::now() - start < give_up_after) { }
        if (Clock::now() - start >= give_up_after)
            break;
        latencies.push_back(milliseconds_since(start));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    XCloseDisplay(display);
    char note[80];
    std::snprintf(note, sizeof note, "one look at the pixels takes at most %.3f ms", grab_ms);
    bool const within = zembriol::bench::report_key_latency("X key event to window pixels", latencies, keys, note);
    return within ? 0 : 1;
}
