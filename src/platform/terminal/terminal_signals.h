#pragma once

#include <string_view>
#include <termios.h>

namespace zembriol {

// The signal side of the terminal display, for as long as one exists:
// - SIGWINCH writes a byte to a self-pipe, so a wait wakes and reads the
//   new size;
// - SIGTSTP (from kill; Ctrl+Z is a plain byte in raw mode) gives the
//   terminal back before the process stops, SIGCONT takes it again and
//   asks for a redraw through the same pipe;
// - a crash (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGQUIT), every
//   other signal whose default action ends the process (SIGALRM, SIGUSR1
//   and the rest, while that action is in force) and std::terminate give
//   the terminal back, then carry on as they would.
// Handlers use only async-signal-safe calls (write, tcsetattr, sigaction,
// sigprocmask, raise) on state kept at file scope, the one place a handler
// can reach. The handlers stay while any instance exists; the terminal they
// give back is the one armed last, as there is one terminal display at a time.
class TerminalSignals {
public:
    TerminalSignals();
    ~TerminalSignals();
    TerminalSignals(TerminalSignals const&) = delete;
    TerminalSignals& operator=(TerminalSignals const&) = delete;

    // Readable after a resize or a resume; -1 if the pipe could not be made.
    int wake_fd() const;
    void drain_wake_fd() const;

    // What a handler needs to give the terminal back (`leave`, then the
    // saved modes) and to take it again (`raw`, then `enter`). Each string
    // is at most restore_capacity bytes.
    static constexpr std::size_t restore_capacity = 96;
    void arm(int tty_fd, int output_fd, termios const& saved, termios const& raw, std::string_view enter,
        std::string_view leave);
    void disarm();
};

}
