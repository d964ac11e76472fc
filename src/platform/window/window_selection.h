#pragma once

#include <SDL.h>

#include "platform/shared/mouse_selection.h"
#include "platform/window/window_screen.h"

namespace zembriol {

// Copying out of the window: a drag with the left button selects text
// cells, shown inverted; on release their text goes to the primary
// selection and the clipboard. A double click selects the number under the
// pointer. The program sees none of it: the mouse gives it no key.
class WindowSelection {
public:
    explicit WindowSelection(WindowScreen& screen);
    WindowSelection(WindowSelection const&) = delete;
    WindowSelection& operator=(WindowSelection const&) = delete;

    void button_down(SDL_MouseButtonEvent const& button);
    void button_up(SDL_MouseButtonEvent const& button);
    void motion(SDL_MouseMotionEvent const& motion);
    // A key was typed: the selection is no longer shown (what was copied stays copied).
    void key_typed() { m_mouse.key_typed(); }

private:
    WindowScreen& m_screen;
    MouseSelection m_mouse;
    bool m_held { false };  // the left button went down in the window
};

}
