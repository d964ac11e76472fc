#include "platform/window/window_x11.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>
#include <unistd.h>

namespace zembriol {

namespace {

constexpr int display_lost_status = 1;

Display* x_display_of(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    return info.info.x11.display;
}

// Xlib calls this once the connection is gone; it must not return, and
// nothing of Xlib can be used any more.
int on_display_lost(Display*)
{
    constexpr char message[] = "zembriol: the connection to the X display was lost\n";
    [[maybe_unused]] auto written = write(2, message, std::strlen(message));
    _exit(display_lost_status);
}

}

bool window_manager_running(SDL_Window* window)
{
    Display* display = x_display_of(window);
    if (!display)
        return true;
    // A window manager names its check window on the root window.
    Atom const check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    int const status = XGetWindowProperty(
        display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data);
    bool const found = status == Success && type == XA_WINDOW && count == 1;
    if (data)
        XFree(data);
    return found;
}

void end_when_display_lost() { XSetIOErrorHandler(on_display_lost); }

}
