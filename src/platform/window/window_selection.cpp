/*
 * Turns SDL mouse events into a text selection on the page and copies its text on release. m_held
 * links the three handlers: a press in the window sets it, and without it motion and release do
 * nothing.
 */
#include "platform/window/window_selection.h"

namespace zembriol {

WindowSelection::WindowSelection(WindowScreen& screen)
    : m_screen(screen)
{
    m_screen.show_selection(m_mouse.selection());
}

void WindowSelection::button_down(SDL_MouseButtonEvent const& button)
{
    if (button.button != SDL_BUTTON_LEFT || button.windowID != m_screen.window_id() || !m_screen.page())
        return;
    auto const point = m_screen.page_point_at(button.x, button.y);
    m_mouse.press(*m_screen.page(), point.x, point.y, button.clicks);
    m_held = true;
}

void WindowSelection::motion(SDL_MouseMotionEvent const& motion)
{
    if (!m_held || (motion.state & SDL_BUTTON_LMASK) == 0 || motion.windowID != m_screen.window_id())
        return;
    auto const point = m_screen.page_point_at(motion.x, motion.y);
    m_mouse.drag(point.x, point.y);
}

void WindowSelection::button_up(SDL_MouseButtonEvent const& button)
{
    // The window is not compared here, unlike in button_down, so a drag that began inside still
    // ends when the button comes up elsewhere.
    if (button.button != SDL_BUTTON_LEFT || !m_held || !m_screen.page())
        return;
    m_held = false;
    if (auto const text = m_mouse.release(*m_screen.page())) {
        SDL_SetClipboardText(text->c_str());
        SDL_SetPrimarySelectionText(text->c_str());
    }
}

}
