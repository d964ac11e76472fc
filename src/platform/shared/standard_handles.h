#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/shared/signal_watch.h"

namespace zembriol {

// Standard output written through a memory buffer: bytes collect until a
// flush (every wait does one) and then go out in as few write() calls as the
// descriptor takes. A very long stretch without a wait is flushed early so
// the buffer stays small. Write failures are ignored: output that nobody
// reads must not stop the program.
class StandardOutput {
public:
    static constexpr std::size_t flush_threshold = 64 * 1024;

    // A write blocked when the program is asked to end gives up.
    StandardOutput(int fd, SignalWatch const& signals);

    bool is_console() const { return m_is_console; }
    void write(std::string_view bytes);
    void flush();

private:
    bool wait_until_writable();

    int m_fd;
    SignalWatch const& m_signals;
    bool m_is_console;
    std::string m_buffer;
};

// What a read of standard input gives: a byte, the end of the input, or the
// request to end the program (a signal came while it waited).
struct InputRead {
    enum class Kind { byte, end_of_input, end_requested };
    Kind kind { Kind::end_of_input };
    std::uint8_t byte { 0 };
};

// Standard input read in blocks and handed out a byte at a time. A read that
// has to wait wakes for the end request too.
class StandardInput {
public:
    StandardInput(int fd, SignalWatch const& signals);

    bool is_console() const { return m_is_console; }
    // before_waiting runs once when no byte is ready and the read must wait.
    template <typename BeforeWaiting> InputRead read_byte(BeforeWaiting&& before_waiting)
    {
        if (m_position < m_buffer.size())
            return { InputRead::Kind::byte, static_cast<std::uint8_t>(m_buffer[m_position++]) };
        if (m_ended)
            return { InputRead::Kind::end_of_input };
        if (!ready_now())
            before_waiting();
        return fill_and_read();
    }

private:
    bool ready_now() const;
    InputRead fill_and_read();

    int m_fd;
    SignalWatch const& m_signals;
    bool m_is_console;
    bool m_ended { false };
    std::string m_buffer;
    std::size_t m_position { 0 };
};

}
