/*
 * Runs private Xvfb servers and reaches windows on them through shell tools and Xlib. The
 * constructor tries display numbers in turn until start() has spawned a server that reports itself
 * ready over a pipe. The process id and display name are stored only then, so when every attempt
 * fails running() stays false and display() empty. The free functions take a display name and keep
 * no state; the window search and the installed check both rest on command_output.
 */
#include "x_server.h"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

extern char** environ;

namespace zembriol::testing {

namespace {

constexpr int first_display = 90;
constexpr int displays_to_try = 100;
// Applies to each display number tried, not to the whole search.
constexpr int ready_timeout_ms = 10000;

// Reads the display number Xvfb writes once it accepts connections; false
// when it exits first (the display was taken) or takes too long.
bool wait_until_ready(int fd)
{
    std::string line;
    auto const give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds { ready_timeout_ms };
    while (std::chrono::steady_clock::now() < give_up) {
        pollfd watch { fd, POLLIN, 0 };
        // Waiting in steps of 100 ms lets the loop look at its deadline again; an interrupted poll
        // is simply retried.
        if (poll(&watch, 1, 100) <= 0)
            continue;
        char c = 0;
        auto const got = read(fd, &c, 1);
        // End of file means that no write end is left open, so the server has exited.
        if (got <= 0)
            return false;
        if (c == '\n')
            return !line.empty();
        line += c;
    }
    return false;
}

}

bool PrivateXServer::installed() { return command_output("command -v Xvfb >/dev/null 2>&1").has_value(); }

PrivateXServer::PrivateXServer(int width, int height)
{
    for (int number = first_display; number < first_display + displays_to_try; ++number) {
        if (start(number, width, height))
            return;
    }
}

bool PrivateXServer::start(int number, int width, int height)
{
    int ready[2];
    // Close-on-exec keeps both original ends out of the server. The duplicate made below as
    // descriptor 3 lacks the flag, and is the one -displayfd names.
    if (pipe2(ready, O_CLOEXEC) != 0)
        return false;
    std::string const display = ":" + std::to_string(number);
    std::string const screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> args { "Xvfb", display, "-nolisten", "tcp", "-screen", "0", screen, "-displayfd", "3",
        "-noreset" };
    // These pointers lead into the strings of args, which must stay alive and unchanged until the
    // spawn.
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
    pid_t pid = -1;
    int const spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end has to go before the wait: while it is open, a server that exits
    // early causes no end of file and the attempt lasts the full timeout.
    close(ready[1]);
    bool const up = spawned == 0 && wait_until_ready(ready[0]);
    close(ready[0]);
    if (!up) {
        // pid is meaningful only after a successful spawn. A server that has already exited still
        // needs the waitpid to be reaped.
        if (spawned == 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        return false;
    }
    m_pid = pid;
    m_display = display;
    return true;
}

PrivateXServer::~PrivateXServer()
{
    // The guard matters: kill with -1 would signal every process this user may signal.
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
}

std::optional<std::string> command_output(std::string const& command)
{
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::string output;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, got);
    int const status = pclose(pipe);
    // A command killed by a signal counts as failed too, and output read before a failure is
    // dropped. Success with no output gives an empty string, not nullopt.
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return output;
}

std::optional<unsigned long> find_program_window(
    std::string const& display, std::chrono::milliseconds timeout, bool any_process)
{
    // With --all, xdotool wants the process id and the title both to match.
    auto const owner = any_process ? std::string() : " --all --pid " + std::to_string(getpid());
    auto const command
        = "DISPLAY=" + display + " xdotool search --onlyvisible" + owner + " --name '^ZEMBRIOL$' 2>/dev/null";
    auto const give_up = std::chrono::steady_clock::now() + timeout;
    // The search runs at least once, even with a zero timeout.
    do {
        if (auto output = command_output(command); output && !output->empty())
            return std::stoul(*output);
        std::this_thread::sleep_for(std::chrono::milliseconds { 20 });
    } while (std::chrono::steady_clock::now() < give_up);
    return std::nullopt;
}

// The few Xlib calls the close request needs, taken from the library at
// run time so the tests need no X development link.
bool send_close_request(std::string const& display_name, unsigned long window)
{
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!xlib)
        return false;
    auto open_display = reinterpret_cast<decltype(&XOpenDisplay)>(dlsym(xlib, "XOpenDisplay"));
    auto intern_atom = reinterpret_cast<decltype(&XInternAtom)>(dlsym(xlib, "XInternAtom"));
    auto send_event = reinterpret_cast<decltype(&XSendEvent)>(dlsym(xlib, "XSendEvent"));
    auto close_display = reinterpret_cast<decltype(&XCloseDisplay)>(dlsym(xlib, "XCloseDisplay"));
    bool sent = false;
    if (open_display && intern_atom && send_event && close_display) {
        if (Display* display = open_display(display_name.c_str())) {
            XEvent event {};
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = intern_atom(display, "WM_PROTOCOLS", False);
            event.xclient.format = 32;
            // The close button's message is a WM_PROTOCOLS client message whose first long is the
            // WM_DELETE_WINDOW atom; format 32 marks the data as longs.
            event.xclient.data.l[0] = static_cast<long>(intern_atom(display, "WM_DELETE_WINDOW", False));
            event.xclient.data.l[1] = CurrentTime;
            // An empty event mask sends the event to the client that created the window.
            sent = send_event(display, window, False, NoEventMask, &event) != 0;
            close_display(display);  // flushes the request
        }
    }
    dlclose(xlib);
    return sent;
}

}
