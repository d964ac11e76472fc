#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <termios.h>

#include "platform/terminal/terminal_screen.h"
#include "platform/terminal/terminal_signals.h"

namespace zembriol {

// The terminal itself: the descriptor keys are read from (whose modes are
// saved and set), the one the screen is written to, its size, and the
// taking over and giving back of its modes and screen. Every way out (the
// destructor, a signal, a crash) leaves it exactly as it was found.
class TerminalDevice {
public:
    // Null when neither descriptor is a terminal or its modes cannot be
    // read. With output_fd redirected (`> transcript`) only the keys are
    // taken from the terminal standard input is: nothing is written to it.
    static std::unique_ptr<TerminalDevice> open(int input_fd, int output_fd);
    // output_fd -1: the keys alone.
    TerminalDevice(int tty_fd, int output_fd, termios const& saved);
    ~TerminalDevice();
    TerminalDevice(TerminalDevice const&) = delete;
    TerminalDevice& operator=(TerminalDevice const&) = delete;

    int input_fd() const { return m_tty_fd; }
    bool shows_screen() const { return m_output_fd >= 0; }
    int wake_fd() const { return m_signals.wake_fd(); }
    void drain_wake_fd() const { m_signals.drain_wake_fd(); }
    TerminalSize size() const;  // {} when it shows no screen

    // Raw mode: no echo, no line editing, no signals from keys (Ctrl+C is
    // the byte 3), no flow control, no output processing.
    void enter_raw_mode();
    // The alternate screen with the cursor hidden, and the kitty keyboard
    // flags pushed when `kitty_flags` is not 0.
    void enter_screen(int kitty_flags);
    // Back to the terminal as found: attributes reset, kitty flags popped,
    // cursor shown, normal screen, saved modes. Does nothing when already so.
    void give_back();
    bool taken() const { return m_raw; }

    // Everything in one write where the terminal takes it; failures are
    // ignored (a terminal that went away cannot be helped).
    void write_all(std::string_view bytes) const;

private:
    void arm_signals();

    TerminalSignals m_signals;
    int m_tty_fd;
    int m_output_fd;
    termios m_saved;
    termios m_raw_modes;
    bool m_raw { false };
    bool m_screen { false };
    int m_kitty_flags { 0 };
    std::string m_enter;  // what takes the screen; replayed on resume
    std::string m_leave;  // what gives it back
};

}
