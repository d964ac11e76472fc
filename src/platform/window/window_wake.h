#pragma once

#include <thread>

namespace zembriol {

// Wakes the window's event loop when the program is asked to end: a
// thread blocked on the end-request descriptor pushes one SDL event when
// it becomes readable, so that the loop can wait on SDL's events alone,
// with no timeout, and still see the request at once.
class WindowWake {
public:
    // `end_request_fd` < 0: nothing to watch, no thread.
    explicit WindowWake(int end_request_fd);
    ~WindowWake();
    WindowWake(WindowWake const&) = delete;
    WindowWake& operator=(WindowWake const&) = delete;

    // False when no thread watches: the loop must look for requests itself.
    bool watching() const { return m_thread.joinable(); }

private:
    void watch(int end_request_fd) const;

    int m_stop_read { -1 };
    int m_stop_write { -1 };
    std::thread m_thread;
};

}
