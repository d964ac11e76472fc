/*
 * Shows the edited line on the Console's text screen by relative cursor moves, reading the
 * cursor's row and column afresh for each one. Editing output goes to the screen alone, while the
 * accepted line also goes to the output channels. A forward move ends in settle, so that the
 * cursor is not left past the last column.
 */
#include "input/line_editor_screen.h"

#include <algorithm>

namespace zembriol {

ConsoleLineScreen::ConsoleLineScreen(Console& console)
    : m_console(console)
{
}

void ConsoleLineScreen::step_back(std::size_t steps)
{
    if (steps == 0)
        return;
    int row = m_console.screen().cursor_row();
    int column = m_console.screen().cursor_column();
    for (std::size_t step = 0; step < steps; ++step) {
        // The target is worked out first and the cursor moved once. With 80 columns, 3 steps back
        // from row 5, column 2 pass column 1 and row 4, column 80, and end at row 4, column 79.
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

void ConsoleLineScreen::step_forward(std::uint8_t under)
{
    m_console.screen().move_cursor(m_console.screen().cursor_row(), m_console.screen().cursor_column() + 1);
    settle(under);
}

void ConsoleLineScreen::write(std::string_view characters) { write_echo(characters, EchoTarget::screen_only); }

void ConsoleLineScreen::write_blanks(std::size_t count)
{
    for (std::size_t blank = 0; blank < count; ++blank)
        m_console.write_echo(' ', EchoTarget::screen_only);
}

void ConsoleLineScreen::settle(std::uint8_t under)
{
    if (m_console.screen().cursor_column() <= m_console.screen().columns())
        return;
    m_console.write_echo(under, EchoTarget::screen_only);
    step_back(1);
}

void ConsoleLineScreen::beep() { m_console.screen().beep(); }

void ConsoleLineScreen::toggle_key_line()
{
    m_console.screen().set_key_line_shown(!m_console.screen().key_line_shown());
}

bool ConsoleLineScreen::echoes_accepted_line()
{
    return m_console.output().printer_echo() || m_console.output().output_redirected();
}

void ConsoleLineScreen::write_accepted(std::size_t steps_back, std::string_view characters)
{
    // Saved before step_back and the echo, because both move the cursor.
    int const row = m_console.screen().cursor_row();
    int const column = m_console.screen().cursor_column();
    step_back(steps_back);
    write_echo(characters, EchoTarget::screen_and_output);
    m_console.screen().move_cursor(row, column);
}

void ConsoleLineScreen::write_echo(std::string_view characters, EchoTarget target)
{
    for (char character : characters)
        m_console.write_echo(static_cast<std::uint8_t>(character), target);
}

}
