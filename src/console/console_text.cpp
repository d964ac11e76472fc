/*
 * Writes text to the page, or to standard output when that is redirected, with a copy to the
 * printer while it echoes. write_char passes a byte to control_action or draw_text_glyph;
 * write_text bypasses both for a plain run that fits the row. Printed line ends, pending wraps and
 * the codes 10 and 13 all reach page_line_end, which scrolls the window at its bottom. Redirected
 * text keeps its own column counter, apart from the cursor.
 */
#include <string>

#include "console/console.h"
#include "console/control_codes.h"
#include "ground/font.h"
#include "ground/page_cells.h"
#include "ground/run_time_error.h"

namespace zembriol {

namespace {

using namespace control_code;

constexpr int tab_width = 8;

// Codes 7, 9 to 13 and 28 to 31 act; the others below 32, backspace (8) among them, are drawn as
// glyphs.
bool is_control_action(std::uint8_t code)
{
    return code == bell || (code >= tab && code <= carriage_return) || (code >= cursor_right && code <= cursor_down);
}

}

void Console::print_line(std::string_view text)
{
    ensure_fits(static_cast<int>(text.size()));
    write_text(text);
    end_line();
}

void Console::write_text(std::string_view text)
{
    if (text.empty())
        return;
    if (m_output_redirected) {
        // Nothing reaches the page; the whole text goes to the host in one call.
        std::string out;
        // The 8 spare bytes cover eight line ends, each growing from one byte to two, before the
        // string must reallocate.
        out.reserve(text.size() + 8);
        for (char c : text)
            send_to_standard_output(static_cast<std::uint8_t>(c), out);
        m_host.write_standard_output(out);
        return;
    }
    bool has_control = false;
    for (char c : text)
        has_control = has_control || static_cast<std::uint8_t>(c) < 32;
    // With 80 columns, 10 characters from column 71 fit (70 + 10) and leave the cursor at 81. From
    // 81 even one character fails the test, so write_char does the pending wrap.
    bool fits = m_cursor_column - 1 + static_cast<int>(text.size()) <= m_columns;
    if (has_control || m_printer_echo || !fits) {
        for (char c : text)
            write_char(static_cast<std::uint8_t>(c));
        return;
    }
    // One pass: the text stays within the row, so no wrap, scroll or control
    // action can happen, and the end state is that of writing byte by byte.
    erase_cursor_glyph();
    auto const& font = vga_font();
    for (char c : text)
        paint_glyph(m_page, m_cursor_row, m_cursor_column++, font[static_cast<std::uint8_t>(c)], m_current_color);
    m_page.display_cursor = { m_cursor_row, m_cursor_column };
    m_display_used = true;
    m_page.touch();
}

void Console::write_char(std::uint8_t code)
{
    if (m_output_redirected) {
        write_to_standard_output(code);
        return;
    }
    erase_cursor_glyph();
    if (is_control_action(code))
        control_action(code);
    else
        draw_text_glyph(code);
    if (m_printer_echo)
        echo_to_printer(code);
}

// Unlike write_char, this draws control codes as glyphs too, and writes the page even while output
// is redirected.
void Console::write_echo(std::uint8_t code, EchoTarget target)
{
    erase_cursor_glyph();
    draw_text_glyph(code);
    if (target == EchoTarget::screen_only)
        return;
    if (m_printer_echo)
        echo_to_printer(code);
    if (m_output_redirected)
        write_to_standard_output(code);
}

// The wrap a full row left pending, the glyph, and the cursor one column on
// (81 after column 80).
void Console::draw_text_glyph(std::uint8_t code)
{
    // Wrapping only now lets a text that exactly fills the bottom row stay there without a scroll.
    if (m_cursor_column > m_columns)
        page_line_end();
    paint_cell(m_cursor_row, m_cursor_column, code, m_current_color);
    ++m_cursor_column;
    m_page.display_cursor = { m_cursor_row, m_cursor_column };
    m_display_used = true;
    m_page.touch();
}

void Console::control_action(std::uint8_t code)
{
    int row = m_cursor_row;
    // Both flags are false on a row outside the window, so the cursor codes cannot change rows
    // from there.
    bool row_can_rise = row > m_window_top && row <= m_window_bottom;
    bool row_can_drop = row >= m_window_top && row < m_window_bottom;
    switch (code) {
    case bell:
        beep();
        break;
    case tab:
        // At least one space is drawn: column 5 goes to 9, and column 9 to 17. The spaces
        // overwrite what was there.
        do
            draw_text_glyph(' ');
        while ((m_cursor_column - 1) % tab_width != 0);
        break;
    case line_feed:
    case carriage_return:
        page_line_end();
        break;
    case home:
        m_cursor_row = m_window_top;
        m_cursor_column = 1;
        break;
    case form_feed:
        clear_text_rows(m_page, m_window_top, m_window_bottom);
        if (m_key_line_shown)
            draw_key_line();
        else
            clear_text_rows(m_page, m_last_row, m_last_row);
        m_cursor_row = m_window_top;
        m_cursor_column = 1;
        m_display_used = true;
        m_page.touch();
        break;
    case cursor_right:
        // The cursor never moves to the pending column past the edge; at the window's bottom it
        // stays put instead of scrolling.
        if (m_cursor_column + 1 <= m_columns) {
            ++m_cursor_column;
        } else if (row_can_drop) {
            ++m_cursor_row;
            m_cursor_column = 1;
        }
        break;
    case cursor_left:
        // From the pending column 81 of 80 this steps back to 80, which cancels the wrap.
        if (m_cursor_column > 1) {
            --m_cursor_column;
        } else if (row_can_rise) {
            --m_cursor_row;
            m_cursor_column = m_columns;
        }
        break;
    case cursor_up:
        if (row_can_rise)
            --m_cursor_row;
        break;
    case cursor_down:
        if (row_can_drop)
            ++m_cursor_row;
        break;
    default:
        break;
    }
}

void Console::end_line()
{
    if (m_output_redirected) {
        m_host.write_standard_output("\r\n");
        m_output_column = 1;
        return;
    }
    page_line_end();
    // The printer copy gets its line ends too, or it would be one long line.
    if (m_printer_echo) {
        echo_to_printer(carriage_return);
    }
}

void Console::end_screen_line() { page_line_end(); }

void Console::page_line_end()
{
    erase_cursor_glyph();
    m_cursor_column = 1;
    // The last row can lie below the window; a line end there returns the cursor to the window's
    // bottom row and scrolls only the window.
    if (m_cursor_row == m_last_row) {
        m_cursor_row = m_window_bottom;
        scroll_window();
    } else if (m_cursor_row == m_window_bottom) {
        scroll_window();
    } else {
        ++m_cursor_row;
    }
}

void Console::ensure_fits(int length)
{
    // At column 1 nothing is used, so even an overlong text starts there without a blank line.
    // With 70 of 80 columns used, 10 characters stay and 11 move down.
    int used = (m_output_redirected ? m_output_column : m_cursor_column) - 1;
    if (used > 0 && length > m_columns - used)
        end_line();
}

void Console::scroll_window()
{
    erase_cursor_glyph();
    scroll_text_rows(m_page, m_window_top, m_window_bottom);
    m_display_used = true;
    m_page.touch();
}

// Redirected standard output: 10 and 13 go out as CR LF, and the column
// counter follows what was sent (a tab moves it to the next tab stop).
void Console::send_to_standard_output(std::uint8_t code, std::string& out)
{
    switch (code) {
    case line_feed:
    case carriage_return:
        out += "\r\n";
        m_output_column = 1;
        break;
    case home:
    case form_feed:
        out += static_cast<char>(code);
        m_output_column = 1;
        break;
    case tab:
        out += static_cast<char>(code);
        // Integer division finds the current stop: column 5 gives 0 + 8 + 1 = 9, column 9 gives 8
        // + 8 + 1 = 17.
        m_output_column = (m_output_column - 1) / tab_width * tab_width + tab_width + 1;
        break;
    default:
        out += static_cast<char>(code);
        // Bell and cursor codes count as a column too, and the counter does not wrap at the screen
        // width.
        ++m_output_column;
        break;
    }
}

void Console::write_to_standard_output(std::uint8_t code)
{
    std::string out;
    send_to_standard_output(code, out);
    m_host.write_standard_output(out);
}

void Console::echo_to_printer(std::uint8_t code)
{
    // Callers write the page first, so a printer failure throws with the character already shown.
    if (!m_host.write_printer(code))
        throw RunTimeError(error_code::device_io_error, FailingStep("console: printer echo"));
    if (code == carriage_return && !m_host.write_printer(line_feed))
        throw RunTimeError(error_code::device_io_error, FailingStep("console: printer echo"));
}

}
