#include "platform/terminal/terminal_device.h"

#include <cerrno>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/terminal/terminal_sequences.h"

namespace zembriol {

namespace {

// How long one blocked write may wait for the terminal to take more.
constexpr int write_stall_ms = 2000;

termios raw_modes(termios modes)
{
    modes.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
    modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    modes.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    modes.c_cflag |= CS8;
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    return modes;
}

}

std::unique_ptr<TerminalDevice> TerminalDevice::open(int input_fd, int output_fd)
{
    bool const output_is_terminal = isatty(output_fd) == 1;
    if (!output_is_terminal && isatty(input_fd) != 1)
        return nullptr;
    // Keys come from standard input when it is the terminal, else from the
    // terminal standard output goes to.
    int const tty_fd = isatty(input_fd) == 1 ? input_fd : output_fd;
    termios saved {};
    if (tcgetattr(tty_fd, &saved) != 0)
        return nullptr;
    return std::make_unique<TerminalDevice>(tty_fd, output_is_terminal ? output_fd : -1, saved);
}

TerminalDevice::TerminalDevice(int tty_fd, int output_fd, termios const& saved)
    : m_tty_fd(tty_fd)
    , m_output_fd(output_fd)
    , m_saved(saved)
    , m_raw_modes(raw_modes(saved))
{
}

TerminalDevice::~TerminalDevice() { give_back(); }

TerminalSize TerminalDevice::size() const
{
    winsize window {};
    if (ioctl(m_output_fd, TIOCGWINSZ, &window) != 0)
        return {};
    return { window.ws_col, window.ws_row };
}

void TerminalDevice::enter_raw_mode()
{
    if (m_raw)
        return;
    // TCSADRAIN: what was typed before the start stays, as type-ahead.
    tcsetattr(m_tty_fd, TCSADRAIN, &m_raw_modes);
    m_raw = true;
    arm_signals();
}

void TerminalDevice::enter_screen(int kitty_flags)
{
    if (m_screen || !shows_screen())
        return;
    m_kitty_flags = kitty_flags;
    m_enter = terminal_sequence::enter_alternate_screen;
    m_enter += terminal_sequence::hide_cursor;
    m_enter += terminal_sequence::enable_bracketed_paste;
    // The kitty flags belong to the screen they were pushed on: push them
    // after entering the alternate screen, pop them before leaving it.
    if (kitty_flags != 0)
        terminal_sequence::push_keyboard_flags(m_enter, kitty_flags);
    m_leave = terminal_sequence::disable_bracketed_paste;
    m_leave += terminal_sequence::reset_attributes;
    if (kitty_flags != 0)
        m_leave += terminal_sequence::pop_keyboard_flags;
    m_leave += terminal_sequence::show_cursor;
    m_leave += terminal_sequence::leave_alternate_screen;
    m_screen = true;
    arm_signals();
    write_all(m_enter);
}

void TerminalDevice::give_back()
{
    if (!m_raw && !m_screen)
        return;
    m_signals.disarm();
    if (m_screen)
        write_all(m_leave);
    // TCSAFLUSH: answers and keys not yet read do not reach the shell.
    tcsetattr(m_tty_fd, TCSAFLUSH, &m_saved);
    m_raw = m_screen = false;
    m_enter.clear();
    m_leave.clear();
}

void TerminalDevice::arm_signals() { m_signals.arm(m_tty_fd, m_output_fd, m_saved, m_raw_modes, m_enter, m_leave); }

void TerminalDevice::write_all(std::string_view bytes) const
{
    if (!shows_screen())
        return;
    while (!bytes.empty()) {
        auto const written = write(m_output_fd, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd writable { m_output_fd, POLLOUT, 0 };
            if (poll(&writable, 1, write_stall_ms) > 0)
                continue;
        }
        return;
    }
}

}
