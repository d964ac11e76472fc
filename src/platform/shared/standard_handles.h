#pragma once

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ground/host.h"
#include "platform/shared/signal_watch.h"

namespace zembriol {

// Standard output written through a memory buffer: bytes collect until a
// flush (every wait does one) and then go out in as few write() calls as the
// descriptor takes. A very long stretch without a wait is flushed early so
// the buffer stays small. A write that fails drops what it held and is
// remembered: a closed pipe (EPIPE) ends the program at its next wait, as
// a Unix filter ends, and any other fault is reported at the end.
class StandardOutput {
public:
    static constexpr std::size_t flush_threshold = 64 * 1024;

    // A write blocked when the program is asked to end gives up.
    StandardOutput(int fd, SignalWatch const& signals);

    bool is_console() const { return m_is_console; }
    void write(std::string_view bytes);
    void flush();
    // The reader of the pipe went away: nothing more can be written.
    bool pipe_closed() const { return m_error == EPIPE; }
    // The errno of the first write that failed, 0 while none did.
    int error() const { return m_error; }

private:
    bool wait_until_writable();

    int m_fd;
    SignalWatch const& m_signals;
    bool m_is_console;
    std::string m_buffer;
    int m_error { 0 };
};

// Standard input read in blocks and handed out a byte at a time. It never
// waits: the display's wait watches fd() for the next block.
class StandardInput {
public:
    explicit StandardInput(int fd);

    bool is_console() const { return m_is_console; }
    int fd() const { return m_fd; }
    // A byte, none yet, or the end (for good, once seen).
    InputByte take();

private:
    int m_fd;
    bool m_is_console;
    bool m_ended { false };
    std::string m_buffer;
    std::size_t m_position { 0 };
};

// True when fd has something to read (or its end, or a fault) right now.
bool readable_now(int fd);

}
