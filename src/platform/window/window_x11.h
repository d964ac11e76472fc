#pragma once

#include <SDL.h>

namespace zembriol {

// What the window needs of X itself, beyond SDL. On another video driver
// (wayland) these do nothing and answer as a desktop with a compositor.

// A window manager runs on the window's X display: one is needed to carry
// out a full-screen request.
bool window_manager_running(SDL_Window* window);

// From now on, losing the connection to the X server (the server went
// away) ends the program at once with one line on standard error and
// status 1, in place of Xlib's own message and exit.
void end_when_display_lost();

}
