/*
 * Moves the cursor over a line that may wrap across rows, and echoes characters through the
 * console. The cursor can end up past the last column: step_forward resolves this itself, but
 * after write or write_blanks it is left to the caller to use settle.
 */
#include "numeric/line_editor_screen.h"

#include <algorithm>

namespace zembriol {

LineScreen::LineScreen(Console& console)
    : m_console(console)
{
}

void LineScreen::step_back(std::size_t steps)
{
    if (steps == 0)
        return;
    int row = m_console.screen().cursor_row();
    int column = m_console.screen().cursor_column();
    // With 80 columns, three steps from row 5, column 2 end at row 4, column 79.
    for (std::size_t step = 0; step < steps; ++step) {
        if (column > 1) {
            --column;
        } else {
            // A line scrolled past the top of the page has nowhere to go back to.
            row = std::max(row - 1, 1);
            column = m_console.screen().columns();
        }
    }
    m_console.screen().move_cursor(row, column);
}

void LineScreen::step_forward(std::uint8_t under)
{
    m_console.screen().move_cursor(m_console.screen().cursor_row(), m_console.screen().cursor_column() + 1);
    settle(under);
}

void LineScreen::write(std::string_view characters, EchoTarget target)
{
    for (char character : characters)
        m_console.write_echo(static_cast<std::uint8_t>(character), target);
}

void LineScreen::write_blanks(std::size_t count)
{
    for (std::size_t blank = 0; blank < count; ++blank)
        m_console.write_echo(' ', EchoTarget::screen_only);
}

void LineScreen::settle(std::uint8_t under)
{
    if (m_console.screen().cursor_column() <= m_console.screen().columns())
        return;
    // Echoing the character that belongs there brings on the wrap and keeps the text as it was.
    m_console.write_echo(under, EchoTarget::screen_only);
    step_back(1);
}

}
