#include "platform/shared/standard_handles.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace zembriol {

namespace {

constexpr std::size_t input_block = 4096;

bool wake_signalled(pollfd const& wake) { return wake.fd >= 0 && (wake.revents & POLLIN) != 0; }

}

StandardOutput::StandardOutput(int fd, SignalWatch const& signals)
    : m_fd(fd)
    , m_signals(signals)
    , m_is_console(isatty(fd) == 1)
{
}

void StandardOutput::write(std::string_view bytes)
{
    if (pipe_closed())
        return;
    m_buffer.append(bytes);
    if (m_buffer.size() >= flush_threshold)
        flush();
}

void StandardOutput::flush()
{
    std::size_t done = 0;
    while (done < m_buffer.size()) {
        auto const written = ::write(m_fd, m_buffer.data() + done, m_buffer.size() - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (wait_until_writable())
                continue;
            break;  // asked to end meanwhile: the rest is dropped
        }
        // A closed or failing handle: the rest is dropped, the fault kept.
        if (m_error == 0 || errno == EPIPE)
            m_error = written < 0 ? errno : EIO;
        break;
    }
    m_buffer.clear();
}

// After an interrupted or refused write: true when it is worth trying again,
// false when the program was asked to end meanwhile.
bool StandardOutput::wait_until_writable()
{
    pollfd fds[2] = { { m_fd, POLLOUT, 0 }, { m_signals.wake_fd(), POLLIN, 0 } };
    for (;;) {
        if (m_signals.end_requested())
            return false;
        int const ready = poll(fds, 2, -1);
        if (ready < 0 && errno == EINTR)
            continue;
        return ready > 0 && !wake_signalled(fds[1]);
    }
}

StandardInput::StandardInput(int fd)
    : m_fd(fd)
    , m_is_console(isatty(fd) == 1)
{
}

bool readable_now(int fd)
{
    pollfd input { fd, POLLIN, 0 };
    for (;;) {
        int const ready = poll(&input, 1, 0);
        if (ready < 0 && errno == EINTR)
            continue;
        return ready != 0;  // a failing poll counts: the read then tells
    }
}

InputByte StandardInput::take()
{
    if (m_position < m_buffer.size())
        return { InputByte::Kind::byte, static_cast<std::uint8_t>(m_buffer[m_position++]) };
    if (m_ended)
        return { InputByte::Kind::ended };
    if (!readable_now(m_fd))
        return { InputByte::Kind::none_yet };
    m_buffer.resize(input_block);
    auto got = ::read(m_fd, m_buffer.data(), input_block);
    while (got < 0 && errno == EINTR)
        got = ::read(m_fd, m_buffer.data(), input_block);
    if (got > 0) {
        m_buffer.resize(static_cast<std::size_t>(got));
        m_position = 1;
        return { InputByte::Kind::byte, static_cast<std::uint8_t>(m_buffer[0]) };
    }
    m_buffer.clear();
    m_position = 0;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return { InputByte::Kind::none_yet };
    m_ended = true;  // end of input, or a handle that cannot be read
    return { InputByte::Kind::ended };
}

}
