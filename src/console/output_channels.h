#pragma once

#include <cstdint>
#include <string_view>

#include "ground/host.h"

namespace zembriol {

// Where text goes besides the page: redirected standard output, with the
// column it has reached, and the printer echo.
class OutputChannels {
public:
    explicit OutputChannels(Host& host);

    void set_output_redirected(bool redirected);
    bool output_redirected() const;
    bool printer_echo() const;
    void set_printer_echo(bool on);

    // Redirected standard output: 10 and 13 go out as CR LF, and the column
    // follows what was sent (a tab moves it to the next tab stop).
    void send_text(std::string_view text);  // in one host call
    void send(std::uint8_t code);
    void send_line_end();
    int column() const;  // 1 at a line start

    // Bytes to standard output as they are; the column stays.
    void send_bytes(std::string_view bytes);

    // One byte to the printer; a carriage return takes its line feed along.
    // Raises RunTimeError device_io_error when the printer refuses it.
    void echo_to_printer(std::uint8_t code);

private:
    void append(std::uint8_t code, std::string& out);

    Host& m_host;
    bool m_output_redirected { false };
    bool m_printer_echo { false };
    int m_column { 1 };
};

}
