#pragma once

#include <SDL.h>

#include "platform/shared/text_selection.h"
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
    void key_typed() { m_selection.clear(); }

private:
    // The cell at a window point; nullopt off the page, unless `clamped`
    // to the nearest cell.
    std::optional<TextCell> cell_at(int x, int y, bool clamped) const;
    void copy() const;

    WindowScreen& m_screen;
    TextSelection m_selection;
    std::optional<TextCell> m_pressed;  // where the left button went down, while held
    bool m_copy_on_release { false };
};

}
