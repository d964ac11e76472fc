#include "platform/terminal/terminal_signals.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <exception>
#include <fcntl.h>
#include <unistd.h>

#include "platform/shared/signal_wake_pipe.h"

namespace zembriol {

namespace {

constexpr int crash_signals[] = { SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGQUIT };
// The other signals whose default action ends the process (SIGINT, SIGTERM
// and SIGHUP end it through the exit sequence; SIGPIPE is ignored). Taken
// only while their action is the default: one the caller ignores stays so.
constexpr int other_fatal_signals[]
    = { SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGSYS, SIGTRAP };

struct RestoreState {
    int tty_fd { -1 };
    int output_fd { -1 };
    termios saved {};
    termios raw {};
    char enter[TerminalSignals::restore_capacity] {};
    std::size_t enter_length { 0 };
    char leave[TerminalSignals::restore_capacity] {};
    std::size_t leave_length { 0 };
};

// Shared with the handlers; see the class comment. s_armed is cleared while
// s_restore changes, so a handler never reads it half written.
RestoreState s_restore;
volatile std::sig_atomic_t s_armed = 0;
SignalWakePipe s_wake;
struct sigaction s_previous_resize, s_previous_stop, s_previous_continue;
struct sigaction s_previous_fatal[NSIG];
bool s_fatal_taken[NSIG] {};
std::terminate_handler s_previous_terminate = nullptr;
int s_instance_count = 0;

void write_fully(int fd, char const* bytes, std::size_t length)
{
    while (length > 0) {
        auto const written = write(fd, bytes, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;  // too late to do anything about it
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
}

void wake() { s_wake.notify(); }

void give_back_terminal()
{
    write_fully(s_restore.output_fd, s_restore.leave, s_restore.leave_length);
    tcsetattr(s_restore.tty_fd, TCSAFLUSH, &s_restore.saved);
}

void take_terminal_again()
{
    tcsetattr(s_restore.tty_fd, TCSANOW, &s_restore.raw);
    write_fully(s_restore.output_fd, s_restore.enter, s_restore.enter_length);
}

extern "C" void on_resize(int)
{
    int const saved_errno = errno;
    wake();
    errno = saved_errno;
}

extern "C" void on_stop(int)
{
    int const saved_errno = errno;
    if (s_armed)
        give_back_terminal();
    // Stop as the default action would, then come back here when continued.
    struct sigaction default_action { };
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    struct sigaction ours { };
    sigaction(SIGTSTP, &default_action, &ours);
    sigset_t stop_only;
    sigemptyset(&stop_only);
    sigaddset(&stop_only, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop_only, nullptr);
    raise(SIGTSTP);
    sigaction(SIGTSTP, &ours, nullptr);
    errno = saved_errno;
}

extern "C" void on_continue(int)
{
    int const saved_errno = errno;
    if (s_armed) {
        take_terminal_again();
        wake();  // the screen must be drawn again
    }
    errno = saved_errno;
}

extern "C" void on_crash(int signal_number)
{
    if (s_armed) {
        s_armed = 0;
        give_back_terminal();
    }
    // The handler found before ours takes it from here: a fault happens
    // again on return, a sent signal is raised again.
    if (signal_number > 0 && signal_number < NSIG)
        sigaction(signal_number, &s_previous_fatal[signal_number], nullptr);
    raise(signal_number);
}

void on_terminate()
{
    if (s_armed) {
        s_armed = 0;
        give_back_terminal();
    }
    if (s_previous_terminate)
        s_previous_terminate();
    std::abort();
}

void install(int signal_number, void (*handler)(int), int flags, struct sigaction* previous)
{
    struct sigaction action { };
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(signal_number, &action, previous);
}

std::size_t copy_limited(char* to, std::string_view from)
{
    auto const length = std::min(from.size(), TerminalSignals::restore_capacity);
    std::copy_n(from.data(), length, to);
    return length;
}

}

TerminalSignals::TerminalSignals()
{
    // The first one installs the handlers, the last one puts back what was there.
    if (s_instance_count++ > 0)
        return;
    s_wake.open();
    install(SIGWINCH, on_resize, SA_RESTART, &s_previous_resize);
    install(SIGTSTP, on_stop, SA_RESTART, &s_previous_stop);
    install(SIGCONT, on_continue, SA_RESTART, &s_previous_continue);
    auto take = [](int signal_number) {
        install(signal_number, on_crash, SA_RESTART, &s_previous_fatal[signal_number]);
        s_fatal_taken[signal_number] = true;
    };
    for (int signal_number : crash_signals)
        take(signal_number);
    auto take_if_default = [&take](int signal_number) {
        struct sigaction current { };
        if (sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
            take(signal_number);
    };
    for (int signal_number : other_fatal_signals)
        take_if_default(signal_number);
    for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number)
        take_if_default(signal_number);
    s_previous_terminate = std::set_terminate(on_terminate);
}

TerminalSignals::~TerminalSignals()
{
    disarm();
    if (--s_instance_count > 0)
        return;
    std::set_terminate(s_previous_terminate);
    for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
        if (s_fatal_taken[signal_number])
            sigaction(signal_number, &s_previous_fatal[signal_number], nullptr);
        s_fatal_taken[signal_number] = false;
    }
    sigaction(SIGCONT, &s_previous_continue, nullptr);
    sigaction(SIGTSTP, &s_previous_stop, nullptr);
    sigaction(SIGWINCH, &s_previous_resize, nullptr);
    s_wake.close();
}

int TerminalSignals::wake_fd() const { return s_wake.read_fd; }

void TerminalSignals::drain_wake_fd() const { s_wake.drain(); }

void TerminalSignals::arm(
    int tty_fd, int output_fd, termios const& saved, termios const& raw, std::string_view enter, std::string_view leave)
{
    s_armed = 0;
    s_restore.tty_fd = tty_fd;
    s_restore.output_fd = output_fd;
    s_restore.saved = saved;
    s_restore.raw = raw;
    s_restore.enter_length = copy_limited(s_restore.enter, enter);
    s_restore.leave_length = copy_limited(s_restore.leave, leave);
    s_armed = 1;
}

void TerminalSignals::disarm() { s_armed = 0; }

}
