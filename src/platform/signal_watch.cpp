/*
 * Turns SIGINT, SIGTERM and SIGHUP into a flag and a byte in a pipe, so that a poll() on the
 * pipe's read end wakes when the program is asked to end. The state is file-wide because a signal
 * handler is given no object. Watches are counted: the first opens the pipe and installs the
 * handlers, the last undoes both. Meanwhile SIGPIPE is ignored, so a write to a closed pipe fails
 * with EPIPE and does not kill the program.
 */
#include "platform/signal_watch.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace zembriol {

namespace {

constexpr int end_signals[] = { SIGINT, SIGTERM, SIGHUP };
constexpr int end_signal_count = sizeof end_signals / sizeof end_signals[0];

// Shared with the handler; see the class comment.
volatile std::sig_atomic_t s_end_requested = 0;
volatile std::sig_atomic_t s_wake_write_fd = -1;
int s_wake_read_fd = -1;
int s_watch_count = 0;
struct sigaction s_previous_end[end_signal_count];
struct sigaction s_previous_pipe;

extern "C" void record_end_request(int)
{
    // write() may change errno, which the interrupted code may be about to read.
    int const saved_errno = errno;
    // Set before the byte is written, so whoever the pipe wakes finds the request recorded.
    s_end_requested = 1;
    int const fd = s_wake_write_fd;
    if (fd >= 0) {
        char const byte = 1;
        // The pipe is non-blocking: when it is full it is readable already.
        [[maybe_unused]] auto written = write(fd, &byte, 1);
    }
    errno = saved_errno;
}

void open_wake_pipe()
{
    int fds[2];
    // On failure both descriptors stay -1: the flag still works, and poll() ignores a negative
    // descriptor.
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    s_wake_read_fd = fds[0];
    s_wake_write_fd = fds[1];
}

void close_wake_pipe()
{
    int const write_fd = s_wake_write_fd;
    // Withdrawn before the close, so that a handler starting later does not write to a number that
    // may by then belong to another file.
    s_wake_write_fd = -1;
    if (write_fd >= 0)
        close(write_fd);
    if (s_wake_read_fd >= 0)
        close(s_wake_read_fd);
    s_wake_read_fd = -1;
}

void install_handlers()
{
    struct sigaction action {};
    action.sa_handler = record_end_request;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocked read or write returns, so the end is noticed.
    action.sa_flags = 0;
    for (int i = 0; i < end_signal_count; ++i)
        sigaction(end_signals[i], &action, &s_previous_end[i]);

    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &s_previous_pipe);
}

void restore_handlers()
{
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
    open_wake_pipe();
    install_handlers();
}

SignalWatch::~SignalWatch()
{
    if (--s_watch_count > 0)
        return;
    restore_handlers();
    close_wake_pipe();
    s_end_requested = 0;
}

bool SignalWatch::end_requested() const { return s_end_requested != 0; }

int SignalWatch::wake_fd() const { return s_wake_read_fd; }

}
