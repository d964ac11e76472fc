/*
 * Catches the signals that ask for an end and turns them into a flag, a signal number and a byte
 * in a pipe. The watches share this state through a count: the first one sets it up and the last
 * one takes it down. The other two functions change signal actions directly, outside that count.
 */
#include "platform/shared/signal_watch.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "platform/shared/signal_wake_pipe.h"

namespace zembriol {

namespace {

constexpr int end_signals[] = { SIGINT, SIGTERM, SIGHUP };
constexpr int end_signal_count = sizeof end_signals / sizeof end_signals[0];

// Shared with the handler; see the class comment.
volatile std::sig_atomic_t s_end_requested = 0;
volatile std::sig_atomic_t s_end_signal = 0;
SignalWakePipe s_wake;
int s_watch_count = 0;
struct sigaction s_previous_end[end_signal_count];
struct sigaction s_previous_pipe;

extern "C" void record_end_request(int signal_number)
{
    // The handler may interrupt code about to read errno, and the write in notify() can change it.
    int const saved_errno = errno;
    // A later signal does not replace the first: SIGTERM followed by SIGINT still reports SIGTERM.
    if (!s_end_requested)
        s_end_signal = signal_number;
    // Set before the wake, so whoever the byte wakes finds the request already recorded.
    s_end_requested = 1;
    s_wake.notify();
    errno = saved_errno;
}

void install_handlers()
{
    struct sigaction action { };
    action.sa_handler = record_end_request;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocked read or write returns, so the end is noticed.
    action.sa_flags = 0;
    for (int i = 0; i < end_signal_count; ++i) {
        // A signal ignored when the program started (nohup, `cmd &` in a
        // script) stays ignored, as the caller asked.
        sigaction(end_signals[i], nullptr, &s_previous_end[i]);
        if (s_previous_end[i].sa_handler != SIG_IGN)
            sigaction(end_signals[i], &action, nullptr);
    }

    struct sigaction ignore { };
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &s_previous_pipe);
}

void restore_handlers()
{
    // Signals left ignored were saved too, so putting all of them back is harmless.
    for (int i = 0; i < end_signal_count; ++i)
        sigaction(end_signals[i], &s_previous_end[i], nullptr);
    sigaction(SIGPIPE, &s_previous_pipe, nullptr);
}

}

SignalWatch::SignalWatch()
{
    if (s_watch_count++ > 0)
        return;
    s_end_requested = 0;
    s_end_signal = 0;
    // The pipe is opened before the handlers go in, so a signal arriving at once can already wake
    // a wait.
    s_wake.open();
    install_handlers();
}

SignalWatch::~SignalWatch()
{
    if (--s_watch_count > 0)
        return;
    // The reverse order of the start: the handlers go before the pipe they write to is closed.
    restore_handlers();
    s_wake.close();
    s_end_requested = 0;
}

bool SignalWatch::end_requested() const { return s_end_requested != 0; }

int SignalWatch::end_signal() const { return s_end_signal; }

int SignalWatch::wake_fd() const { return s_wake.read_fd; }

void report_write_faults_as_errors()
{
    // Nothing is saved here. A watch made afterwards finds SIGPIPE ignored and leaves it so when
    // it ends.
    struct sigaction ignore { };
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

void end_by_signal(int signal_number)
{
    struct sigaction default_action { };
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    sigaction(signal_number, &default_action, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal_number);
    // A blocked signal would stay pending after raise(), and the process would run on.
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal_number);
}

}
