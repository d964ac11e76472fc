#pragma once

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace zembriol {

// A pipe a signal handler writes one byte to, so that a poll() elsewhere
// wakes up. notify() is async-signal-safe; the rest is not.
struct SignalWakePipe {
    volatile std::sig_atomic_t write_fd = -1;
    int read_fd = -1;

    void open()
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        read_fd = fds[0];
        write_fd = fds[1];
    }

    void close()
    {
        int const fd = write_fd;
        write_fd = -1;  // first, so that a handler no longer writes to it
        if (fd >= 0)
            ::close(fd);
        if (read_fd >= 0)
            ::close(read_fd);
        read_fd = -1;
    }

    void notify() const
    {
        int const fd = write_fd;
        if (fd >= 0) {
            char const byte = 1;
            // Non-blocking: when the pipe is full it is readable already.
            [[maybe_unused]] auto written = write(fd, &byte, 1);
        }
    }

    void drain() const
    {
        char bytes[64];
        while (read_fd >= 0 && read(read_fd, bytes, sizeof bytes) > 0) { }
    }
};

}
