#include "platform/window/window_selection.h"

#include <algorithm>
#include <utility>

namespace zembriol {

WindowSelection::WindowSelection(WindowScreen& screen)
    : m_screen(screen)
{
    m_screen.show_selection(m_selection);
}

std::optional<TextCell> WindowSelection::cell_at(int x, int y, bool clamped) const
{
    auto point = m_screen.page_point_at(x, y);
    if (clamped) {
        point.x = std::clamp(point.x, 0, page_width - 1);
        point.y = std::clamp(point.y, 0, page_height - 1);
    }
    return cell_at_page_point(point.x, point.y);
}

void WindowSelection::button_down(SDL_MouseButtonEvent const& button)
{
    if (button.button != SDL_BUTTON_LEFT || button.windowID != m_screen.window_id())
        return;
    m_selection.clear();
    m_copy_on_release = false;
    auto const cell = cell_at(button.x, button.y, false);
    m_pressed = cell;
    if (!cell || button.clicks < 2 || !m_screen.page())
        return;
    if (auto const number = number_around(*m_screen.page(), *cell)) {
        m_selection.select(number->first, number->second);
        m_copy_on_release = true;
    }
    m_pressed.reset();
}

void WindowSelection::motion(SDL_MouseMotionEvent const& motion)
{
    if (!m_pressed || (motion.state & SDL_BUTTON_LMASK) == 0 || motion.windowID != m_screen.window_id())
        return;
    auto const cell = cell_at(motion.x, motion.y, true);
    if (!cell || (m_selection.empty() && *cell == *m_pressed))
        return;
    if (m_selection.empty())
        m_selection.start(*m_pressed);
    m_selection.extend(*cell);
    m_copy_on_release = true;
}

void WindowSelection::button_up(SDL_MouseButtonEvent const& button)
{
    if (button.button != SDL_BUTTON_LEFT)
        return;
    m_pressed.reset();
    if (std::exchange(m_copy_on_release, false))
        copy();
}

void WindowSelection::copy() const
{
    if (m_selection.empty() || !m_screen.page())
        return;
    auto const text = m_selection.text(*m_screen.page());
    if (text.empty())
        return;
    SDL_SetClipboardText(text.c_str());
    SDL_SetPrimarySelectionText(text.c_str());
}

}
