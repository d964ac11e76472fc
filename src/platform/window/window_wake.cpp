/*
 * Waits on a second thread for the end request and pushes one SDL event when it comes, after which
 * the thread ends. A pipe of its own lets the destructor stop that wait.
 */
#include "platform/window/window_wake.h"

#include <SDL.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <system_error>
#include <unistd.h>

namespace zembriol {

WindowWake::WindowWake(int end_request_fd)
{
    if (end_request_fd < 0)
        return;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return;
    m_stop_read = fds[0];
    m_stop_write = fds[1];
    try {
        m_thread = std::thread([this, end_request_fd] { watch(end_request_fd); });
    } catch (std::system_error const&) {
        // No thread: the loop falls back to looking at intervals.
    }
}

WindowWake::~WindowWake()
{
    if (m_thread.joinable()) {
        // The byte makes poll return in watch; without it join would wait for an end request that
        // may never come.
        char const byte = 1;
        [[maybe_unused]] auto const written = write(m_stop_write, &byte, 1);
        m_thread.join();
    }
    if (m_stop_write >= 0)
        close(m_stop_write);
    if (m_stop_read >= 0)
        close(m_stop_read);
}

void WindowWake::watch(int end_request_fd) const
{
    // Signals stay with the program's own thread, as without this one.
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    pollfd fds[2] = { { end_request_fd, POLLIN, 0 }, { m_stop_read, POLLIN, 0 } };
    // A signal may interrupt poll, which is then simply called again; other errors end the thread.
    while (poll(fds, 2, -1) < 0) {
        if (errno != EINTR)
            return;
    }
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0)
        return;  // asked to stop
    SDL_Event event {};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
}

}
