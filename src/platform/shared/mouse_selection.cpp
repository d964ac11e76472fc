/*
 * Turns a press, drags and a release into one text selection. press() drops the old one and either
 * selects a number at once or keeps the pressed cell as anchor; drag() grows the selection from
 * that anchor.
 */
#include "platform/shared/mouse_selection.h"

#include <algorithm>
#include <utility>

namespace zembriol {

void MouseSelection::press(Page const& page, int x, int y, int clicks)
{
    m_selection.clear();
    m_copy_on_release = false;
    m_pressed = cell_at_page_point(x, y);
    if (!m_pressed || clicks < 2)
        return;
    if (auto const number = number_around(page, *m_pressed)) {
        m_selection.select(number->first, number->second);
        m_copy_on_release = true;
    }
    // With no anchor left, moves before the release cannot alter the number selected.
    m_pressed.reset();
}

void MouseSelection::drag(int x, int y)
{
    if (!m_pressed)
        return;
    auto const cell = cell_at_page_point(std::clamp(x, 0, page_width - 1), std::clamp(y, 0, page_height - 1));
    // Jitter within the pressed cell selects nothing; once a selection exists, returning there
    // still extends it.
    if (!cell || (m_selection.empty() && *cell == *m_pressed))
        return;
    if (m_selection.empty())
        m_selection.start(*m_pressed);
    m_selection.extend(*cell);
    m_copy_on_release = true;
}

std::optional<std::string> MouseSelection::release(Page const& page)
{
    m_pressed.reset();
    // The exchange clears the flag, so a second release without a new selection copies nothing.
    if (!std::exchange(m_copy_on_release, false) || m_selection.empty())
        return std::nullopt;
    auto text = m_selection.text(page);
    if (text.empty())
        return std::nullopt;
    return text;
}

}
