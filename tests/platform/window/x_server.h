#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>

namespace zembriol::testing {

// A private X server for one test: Xvfb on the first free display number
// from :90 up, reachable only through its local socket. Test programs that
// run side by side each get their own.
class PrivateXServer {
public:
    static bool installed();

    PrivateXServer(int width, int height);
    ~PrivateXServer();
    PrivateXServer(PrivateXServer const&) = delete;
    PrivateXServer& operator=(PrivateXServer const&) = delete;

    bool running() const { return m_pid > 0; }
    std::string const& display() const { return m_display; }

private:
    bool start(int number, int width, int height);

    pid_t m_pid { -1 };
    std::string m_display;
};

// Runs a shell command; its standard output (binary safe), or nullopt when
// it failed to run or exited with a non-zero status.
std::optional<std::string> command_output(std::string const& command);

// The window titled "ZEMBRIOL" that this process owns (_NET_WM_PID), or
// with `any_process` the one any process shows (a program the test runs),
// waited for up to `timeout`.
std::optional<unsigned long> find_program_window(
    std::string const& display, std::chrono::milliseconds timeout, bool any_process = false);

// Asks the window to close, as a window manager does on the close button.
bool send_close_request(std::string const& display, unsigned long window);

}
