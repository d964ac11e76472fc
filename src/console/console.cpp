#include "console/console.h"

#include "console/control_codes.h"
#include "ground/run_time_error.h"

namespace zembriol {

namespace {

[[noreturn]] void illegal_function_call(FailingStep where)
{
    throw RunTimeError(error_code::illegal_function_call, where);
}

}

Console::Console(Host& host)
    : m_host(host)
{
    m_pixels.set_deferring(!m_host.page_seen());
}

Console::Console(Host& host, Page const& start)
    : m_host(host)
    , m_page(start)
{
    m_pixels.set_deferring(!m_host.page_seen());
}

void Console::set_startup_display(int text_mode, TextCell cursor)
{
    m_mode = text_mode;
    m_screen.set_startup_cursor(cursor);
}

void Console::set_redirection(bool input_redirected, bool output_redirected)
{
    m_input_redirected = input_redirected;
    m_output.set_output_redirected(output_redirected);
}

bool Console::input_redirected() const { return m_input_redirected; }

void Console::set_screen_mode(int mode)
{
    if (mode != graphics_mode)
        illegal_function_call(FailingStep("console: screen mode"));
    if (m_mode == graphics_mode)
        return;
    if (!m_host.startup_display().graphics_page)
        illegal_function_call(FailingStep("console: graphics page"));
    // The host may still fail to open its display; it does so before any
    // field changes, so that the Console stays in the start-up text mode and
    // a report of the failure reaches the screen the user can see.
    m_host.show_graphics_page(m_page);

    m_mode = graphics_mode;
    m_canvas.reset();
    m_screen.reset_for_graphics();
}

void Console::clear_screen()
{
    m_canvas.reset_last_point();
    m_screen.clear();
}

int Console::mode() const { return m_mode; }
Page const& Console::page() const
{
    m_pixels.settle();
    return m_page;
}
bool Console::display_used() const { return m_screen.used() || m_canvas.used(); }

TextScreen& Console::screen() { return m_screen; }
TextScreen const& Console::screen() const { return m_screen; }
Canvas& Console::canvas() { return m_canvas; }
Canvas const& Console::canvas() const { return m_canvas; }
OutputChannels& Console::output() { return m_output; }
OutputChannels const& Console::output() const { return m_output; }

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
    if (m_output.output_redirected()) {
        // Nothing reaches the page; the whole text goes out in one call.
        m_output.send_text(text);
        return;
    }
    if (!m_output.printer_echo() && m_screen.write_run(text))
        return;
    for (char c : text)
        write_char(static_cast<std::uint8_t>(c));
}

void Console::write_char(std::uint8_t code)
{
    if (m_output.output_redirected()) {
        m_output.send(code);
        return;
    }
    m_screen.write_char(code);
    if (m_output.printer_echo())
        m_output.echo_to_printer(code);
}

void Console::write_echo(std::uint8_t code, EchoTarget target)
{
    m_screen.write_glyph(code);
    if (target == EchoTarget::screen_only)
        return;
    if (m_output.printer_echo())
        m_output.echo_to_printer(code);
    if (m_output.output_redirected())
        m_output.send(code);
}

void Console::end_line()
{
    if (m_output.output_redirected()) {
        m_output.send_line_end();
        return;
    }
    m_screen.end_line();
    // The printer copy gets its line ends too, or it would be one long line.
    if (m_output.printer_echo())
        m_output.echo_to_printer(control_code::carriage_return);
}

void Console::ensure_fits(int length)
{
    int used = (m_output.output_redirected() ? m_output.column() : m_screen.cursor_column()) - 1;
    if (used > 0 && length > m_screen.columns() - used)
        end_line();
}

void Console::teletype_write(std::string_view bytes)
{
    // Redirected output takes the bytes as they are. Before the graphics
    // page is up the start-up text display is the program's own console,
    // which is standard output as well.
    if (m_output.output_redirected() || m_mode != graphics_mode) {
        m_output.send_bytes(bytes);
        return;
    }
    m_screen.teletype_write(bytes);
}

int compare_text(std::string_view a, std::string_view b)
{
    // The character traits of char compare as unsigned char, as memcmp does.
    return a.compare(b);
}

}
