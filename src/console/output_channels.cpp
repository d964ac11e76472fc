/*
 * Sends text to standard output and to the printer, and keeps the column that standard output has
 * reached. send_text and send both build their bytes through append, which translates line ends
 * and moves m_column, and then make one host call. send_bytes bypasses append, so the column does
 * not follow it.
 */
#include "console/output_channels.h"

#include <string>

#include "console/control_codes.h"
#include "ground/run_time_error.h"

namespace zembriol {

OutputChannels::OutputChannels(Host& host)
    : m_host(host)
{
}

void OutputChannels::set_output_redirected(bool redirected) { m_output_redirected = redirected; }
bool OutputChannels::output_redirected() const { return m_output_redirected; }
bool OutputChannels::printer_echo() const { return m_printer_echo; }
void OutputChannels::set_printer_echo(bool on) { m_printer_echo = on; }
int OutputChannels::column() const { return m_column; }

void OutputChannels::send_text(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text)
        append(static_cast<std::uint8_t>(c), out);
    m_host.write_standard_output(out);
}

void OutputChannels::send(std::uint8_t code)
{
    std::string out;
    append(code, out);
    m_host.write_standard_output(out);
}

void OutputChannels::send_line_end()
{
    m_host.write_standard_output("\r\n");
    m_column = 1;
}

void OutputChannels::send_bytes(std::string_view bytes) { m_host.write_standard_output(bytes); }

void OutputChannels::append(std::uint8_t code, std::string& out)
{
    using namespace control_code;
    switch (code) {
    // Either code makes a whole line end, so a 13 followed by a 10 in the text gives two.
    case line_feed:
    case carriage_return:
        out += "\r\n";
        m_column = 1;
        break;
    case home:
    case form_feed:
        out += static_cast<char>(code);
        m_column = 1;
        break;
    case tab:
        out += static_cast<char>(code);
        // Integer division finds the stop at or before the column, then one stop is added. With
        // stops of 8, column 8 gives 0 + 8 + 1 = 9, and column 9 gives 8 + 8 + 1 = 17.
        m_column = (m_column - 1) / teletype_tab_stop * teletype_tab_stop + teletype_tab_stop + 1;
        break;
    default:
        out += static_cast<char>(code);
        ++m_column;
        break;
    }
}

void OutputChannels::echo_to_printer(std::uint8_t code)
{
    if (!m_host.write_printer(code))
        throw RunTimeError(error_code::device_io_error, FailingStep("console: printer echo"));
    // Tried only after the printer took the carriage return itself.
    if (code == control_code::carriage_return && !m_host.write_printer(control_code::line_feed))
        throw RunTimeError(error_code::device_io_error, FailingStep("console: printer echo"));
}

}
