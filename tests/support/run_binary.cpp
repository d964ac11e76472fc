/*
 * Runs a program as a child process on handles the test chooses, and reports what it wrote and how
 * it ended. `run_binary_at` prepares the directory, terminal, pipes, argv and environment before
 * `fork`; `exec_child` then puts the child's ends on descriptors 0, 1 and 2, while the parent
 * closes its copies and lets `pump` move the bytes. The child is reaped once `pump` returns, at
 * the end of the streams or at the timeout. The run's directory goes with the returned
 * `BinaryResult`, so its files must be read before that is destroyed.
 */
#include "run_binary.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace zembriol::testing {

namespace {

using Clock = std::chrono::steady_clock;

// The reason comes from `errno`, so this has to be called straight after the call that failed.
[[noreturn]] void fail(std::string const& what)
{
    throw std::runtime_error("run_binary: " + what + ": " + std::strerror(errno));
}

std::filesystem::path make_run_directory()
{
    // Not const: `mkdtemp` writes the chosen name over the six X's in this very string, which is
    // then returned.
    auto pattern = (std::filesystem::temp_directory_path() / "zembriol-run-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        fail("mkdtemp");
    return pattern;
}

void write_file(std::filesystem::path const& path, std::string const& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    // Checked after the write, so a file that could not be opened ends here too.
    if (!file)
        throw std::runtime_error("run_binary: cannot write " + path.string());
}

// A pseudo-terminal in raw mode, so the bytes pass unchanged.
struct Terminal {
    int master { -1 };
    int slave { -1 };
};

Terminal open_terminal()
{
    Terminal terminal;
    // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the test
    // process.
    terminal.master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal.master < 0 || grantpt(terminal.master) != 0 || unlockpt(terminal.master) != 0)
        fail("posix_openpt");
    terminal.slave = open(ptsname(terminal.master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal.slave < 0)
        fail("open pty");
    // Set before the child exists, so its first byte already passes raw. A terminal in its usual
    // mode would turn "\n" into "\r\n" on output and echo the input.
    termios mode {};
    tcgetattr(terminal.slave, &mode);
    cfmakeraw(&mode);
    tcsetattr(terminal.slave, TCSANOW, &mode);
    return terminal;
}

struct Pipe {
    int read_end { -1 };
    int write_end { -1 };
};

Pipe open_pipe()
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        fail("pipe");
    return { fds[0], fds[1] };
}

// Resetting to -1 makes a second call harmless and marks the stream as ended for `pump`.
void close_fd(int& fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

std::vector<std::string> environment_strings(BinaryRun const& run, BinaryResult const& result)
{
    auto variables = run.environment;
    // These two assignments replace a value the test gave, whereas `try_emplace` below keeps the
    // test's own HOME.
    if (run.key_script)
        variables["ZEMBRIOL_KEYS"] = (result.directory / "keys.txt").string();
    if (run.snapshots)
        variables["ZEMBRIOL_SNAPSHOTS"] = result.snapshot_directory.string();
    // A home of the run's own, removed with it: what the libraries behind
    // the displays keep there (sound settings, caches) stays out of the
    // machine's homes.
    variables.try_emplace("HOME", (result.directory / "home").string());
    std::vector<std::string> strings;
    strings.reserve(variables.size());
    for (auto const& [name, value] : variables)
        strings.push_back(name + "=" + value);
    return strings;
}

// In the child: only async-signal-safe calls until exec.
[[noreturn]] void exec_child(char const* binary, char* const* argv, char* const* envp, int input, int output, int error)
{
    // The signal mask and ignored signals survive `execve`, so a test runner that blocks or
    // ignores one of these would otherwise pass that on to the program.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int signal_number : { SIGPIPE, SIGINT, SIGTERM, SIGHUP })
        std::signal(signal_number, SIG_DFL);
    // `dup2` leaves close-on-exec off on its copy, so just 0, 1 and 2 outlive the exec among the
    // descriptors opened here. A negative `input` stands for a closed standard input.
    if ((input >= 0 ? dup2(input, 0) < 0 : close(0) != 0) || dup2(output, 1) < 0 || dup2(error, 2) < 0)
        _exit(127);
    execve(binary, argv, envp);
    _exit(127);
}

// The child sleeps: it waits for input, a key or time.
bool child_sleeping(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The state letter follows the program's name in parentheses, and the name may itself hold a
    // ')'. In "12 (a) b) S 1" the last ')' is the right one, and the S stands two characters after
    // it.
    auto const close_paren = text.rfind(')');
    return close_paren != std::string::npos && close_paren + 2 < text.size() && text[close_paren + 2] == 'S';
}

// The parent's ends of the child's handles; -1 once closed.
struct ParentEnds {
    int input { -1 };  // a socket, so that a write after the child's end gives no SIGPIPE
    int output { -1 };  // a pipe or a terminal's master end
    int error { -1 };

    ~ParentEnds()
    {
        close_fd(input);
        close_fd(output);
        close_fd(error);
    }
};

void feed(BinaryRun const& run, int& fd, std::size_t& written)
{
    auto const sent = send(fd, run.standard_input.data() + written, run.standard_input.size() - written, MSG_NOSIGNAL);
    if (sent > 0)
        written += static_cast<std::size_t>(sent);
    else if (errno != EINTR && errno != EAGAIN)
        close_fd(fd);  // the child has gone
    // Closing the socket is what gives the child its end of input.
    if (written == run.standard_input.size() && !run.keep_input_open)
        close_fd(fd);
}

// Reads what is there; a terminal's master end reports EIO once the child
// has closed the last slave handle, which ends it like an end of file.
void collect(int& fd, std::string& into)
{
    char block[4096];
    auto const got = read(fd, block, sizeof block);
    if (got > 0)
        into.append(block, static_cast<std::size_t>(got));
    else if (got == 0 || (errno != EINTR && errno != EAGAIN))
        close_fd(fd);
}

// Feeds standard input and collects the output and error streams until
// both have ended or the time is up.
void pump(BinaryRun const& run, pid_t pid, ParentEnds& ends, BinaryResult& result)
{
    auto const deadline = Clock::now() + run.timeout;
    std::size_t written = 0;
    int sleeping_checks = 0;
    bool signal_sent = false;
    // With nothing to send, `feed` would not be called and the child would wait for an end of
    // input, so it is given here.
    if (ends.input >= 0 && run.standard_input.empty() && !run.keep_input_open)
        close_fd(ends.input);
    while (ends.output >= 0 || ends.error >= 0) {
        if (Clock::now() >= deadline) {
            // The killed child is reaped by the caller, where SIGKILL (9) becomes exit status 137.
            kill(pid, SIGKILL);
            result.timed_out = true;
            return;
        }
        // Once the bytes are sent, the entry becomes -1, which `poll` skips. An idle socket kept
        // open is nearly always writable and would turn this loop into a busy one.
        bool const feeding = ends.input >= 0 && written < run.standard_input.size();
        pollfd fds[3]
            = { { feeding ? ends.input : -1, POLLOUT, 0 }, { ends.output, POLLIN, 0 }, { ends.error, POLLIN, 0 } };
        // Waits 20 ms at most, so that the deadline and the sleep check get their turn while the
        // child is silent.
        int const ready = poll(fds, 3, 20);
        if (ready < 0 && errno != EINTR)
            fail("poll");
        if (ready > 0) {
            // Tests for any event, not just the requested one: a hang-up can come without POLLIN,
            // and the read that follows is what closes the descriptor.
            if (fds[0].revents != 0)
                feed(run, ends.input, written);
            if (fds[1].revents != 0)
                collect(ends.output, result.standard_output);
            if (fds[2].revents != 0)
                collect(ends.error, result.standard_error);
        }
        if (run.signal_when_waiting != 0 && !signal_sent) {
            // Three rounds in a row must find the child asleep, as a single one may catch a short
            // pause during its start. One busy round sets the count back to 0.
            sleeping_checks = child_sleeping(pid) ? sleeping_checks + 1 : 0;
            if (sleeping_checks >= 3) {
                kill(pid, run.signal_when_waiting);
                signal_sent = true;
            }
        }
    }
}

// Follows the shell's convention: an exit code as it is, a death by SIGTERM (15) as 143.
int exit_status_of(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

}

BinaryResult::~BinaryResult()
{
    // Empty for a result that has no run directory. Removal errors are dropped, since a destructor
    // must not throw.
    if (!directory.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }
}

std::optional<std::string> BinaryResult::read_text_picture(std::string const& name) const
{
    std::ifstream file(picture_path(name, ".txt"), std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

BinaryResult run_binary_at(std::string const& binary, BinaryRun const& run)
{
    BinaryResult result;
    // Stored in `result` at once, so that its destructor removes the directory if a later step
    // throws.
    result.directory = make_run_directory();
    result.snapshot_directory = result.directory / "snapshots";
    std::filesystem::create_directory(result.directory / "home");
    if (run.key_script)
        write_file(result.directory / "keys.txt", *run.key_script);

    using Handle = BinaryRun::Handle;
    bool const needs_terminal
        = run.terminal_fd < 0 && (run.input == Handle::terminal || run.output == Handle::terminal);
    Terminal terminal = needs_terminal ? open_terminal() : Terminal {};
    int input[2] = { -1, -1 };
    // `input[0]` is the parent's end and `input[1]` the child's. With `input_fd` given, `input[0]`
    // stays -1 and `pump` leaves the feeding to the test.
    if (run.input == Handle::pipe && run.input_fd < 0 && socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0)
        fail("socketpair");
    // A copy, so that closing it below leaves the test's descriptor open. It is numbered 3 or
    // higher to stay clear of 0 to 2, which the child overwrites.
    if (run.terminal_fd >= 0)
        terminal.slave = fcntl(run.terminal_fd, F_DUPFD_CLOEXEC, 3);
    if (run.input_fd >= 0)
        input[1] = fcntl(run.input_fd, F_DUPFD_CLOEXEC, 3);
    Pipe output = run.output == Handle::terminal ? Pipe {} : open_pipe();
    Pipe error = open_pipe();
    int null_fd = open("/dev/null", O_RDONLY | O_CLOEXEC);

    int const child_input = run.input == Handle::terminal ? terminal.slave
        : run.input == Handle::pipe                       ? input[1]
        : run.input == Handle::closed                     ? -1
                                                          : null_fd;
    int const child_output = run.output == Handle::terminal ? terminal.slave : output.write_end;

    // Built before `fork`, because allocating memory is not async-signal-safe in the child. `envp`
    // points into these strings, so they must stay alive and unchanged until then.
    auto const environment = environment_strings(run, result);
    std::vector<char*> envp;
    envp.reserve(environment.size() + 1);
    for (auto const& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    std::vector<char*> argv { const_cast<char*>(binary.c_str()) };
    for (auto const& argument : run.arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t const pid = fork();
    if (pid < 0)
        fail("fork");
    if (pid == 0)
        exec_child(binary.c_str(), argv.data(), envp.data(), child_input, child_output, error.write_end);

    // While the parent holds a writing end, the matching stream cannot end, and `pump` would run
    // on to the timeout.
    close_fd(terminal.slave);
    close_fd(input[1]);
    close_fd(output.write_end);
    close_fd(error.write_end);
    close_fd(null_fd);

    ParentEnds ends;
    ends.input = input[0];
    ends.output = run.output == Handle::terminal ? terminal.master : output.read_end;  // -1 for the test's terminal
    ends.error = error.read_end;
    pump(run, pid, ends, result);

    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    result.exit_status = exit_status_of(status);
    // With terminal output, `ends` owns the master and closes it. Closing this one before the
    // child's end would hang up its input.
    if (run.output != Handle::terminal)
        close_fd(terminal.master);  // held open while the child's input was that terminal
    return result;
}

}
