#pragma once

#include <SDL.h>

namespace zembriol {

// What the window needs of X itself, beyond SDL. On another video driver
// (wayland) these do nothing and answer as a desktop with a compositor.

// A window manager runs on the window's X display: one is needed to carry
// out a full-screen request.
bool window_manager_running(SDL_Window* window);

// Sets the window's minimum size in its WM_NORMAL_HINTS, where a window
// manager reads it, keeping the other hints; SDL's own request does not
// always reach the property. Called again wherever SDL rewrites the hints.
void keep_minimum_size(SDL_Window* window, int width, int height);

// From now on, losing the connection to the X server (the server went
// away) ends the program at once with one line on standard error and
// status 1, in place of Xlib's own message and exit.
void end_when_display_lost();

}
