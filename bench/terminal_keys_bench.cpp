// The terminal display on a pseudo-terminal of 80x30: the time from a byte
// written to the terminal's input to the first byte of the display's
// answer, for typing "1" and Backspace at the menu prompt in turn; the bytes
// the display writes per typed character; and the bytes per page change
// (menu to calculator, result back to the menu). The latency goal is 16.7 ms
// at the 99th percentile; the byte counts are printed for the record.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "bench/key_latency.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int keys = 120;
constexpr int page_cycles = 3;

class Session {
public:
    Session()
    {
        winsize size {};
        size.ws_row = 30;
        size.ws_col = 80;
        m_child = forkpty(&m_master, nullptr, nullptr, &size);
        if (m_child == 0) {
            setenv("ZEMBRIOL_DISPLAY", "terminal", 1);
            setenv("TERM", "xterm-256color", 1);
            unsetenv("COLORTERM");
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            execl(ZEMBRIOL_BINARY, ZEMBRIOL_BINARY, static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Session()
    {
        if (m_child > 0) {
            kill(m_child, SIGTERM);
            waitpid(m_child, nullptr, 0);
        }
        if (m_master >= 0)
            close(m_master);
    }
    Session(Session const&) = delete;
    Session& operator=(Session const&) = delete;

    bool started() const { return m_child > 0; }

    void type(std::string_view bytes) { (void)!write(m_master, bytes.data(), bytes.size()); }

    // Milliseconds until the display writes something, or -1 after a second.
    double wait_for_output()
    {
        auto const start = Clock::now();
        pollfd out { m_master, POLLIN, 0 };
        if (poll(&out, 1, 1000) != 1)
            return -1;
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

    // What the display writes until it has been quiet for `quiet`,
    // answering its start-up queries as a plain terminal would.
    std::string read_until_quiet(milliseconds quiet, milliseconds longest = milliseconds(5000))
    {
        std::string got;
        auto const until = Clock::now() + longest;
        pollfd out { m_master, POLLIN, 0 };
        while (Clock::now() < until && poll(&out, 1, static_cast<int>(quiet.count())) == 1) {
            char block[65536];
            auto const n = read(m_master, block, sizeof block);
            if (n <= 0)
                break;
            got.append(block, static_cast<std::size_t>(n));
            answer_queries(got);
        }
        return got;
    }

private:
    void answer_queries(std::string const& got)
    {
        if (!m_answered && got.find("\x1b[c") != std::string::npos) {
            type("\x1b[1;1R\x1b[?62;22c");  // cursor position, then device attributes: no kitty protocol
            m_answered = true;
        }
    }

    int m_master { -1 };
    pid_t m_child { -1 };
    bool m_answered { false };
};

double median_of(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}

int main()
{
    Session session;
    if (!session.started()) {
        std::printf("terminal keys: no pseudo-terminal\n");
        return 1;
    }
    auto const title = session.read_until_quiet(milliseconds(300));
    if (title.find("PRESS ANY KEY") == std::string::npos) {
        std::printf("terminal keys: the title screen did not appear; nothing measured\n");
        return 1;
    }
    session.type(" ");
    session.read_until_quiet(milliseconds(300));

    // Each key starts from a quiet terminal, so that no late answer to the
    // key before is taken for this key's.
    std::vector<double> latencies, typed_bytes;
    for (int i = 0; i < keys; ++i) {
        if (!session.read_until_quiet(milliseconds(100)).empty()) {
            std::printf("terminal keys: output that no key asked for; nothing measured\n");
            return 1;
        }
        session.type(i % 2 == 0 ? "1" : "\x7f");
        double const latency = session.wait_for_output();
        if (latency < 0)
            break;
        latencies.push_back(latency);
        typed_bytes.push_back(static_cast<double>(session.read_until_quiet(milliseconds(100)).size()));
    }

    std::vector<double> page_bytes;
    for (int cycle = 0; cycle < page_cycles; ++cycle) {
        session.type("1\r");
        page_bytes.push_back(static_cast<double>(session.read_until_quiet(milliseconds(300)).size()));
        session.type("60000\r2\r");
        session.read_until_quiet(milliseconds(1500));  // the result comes after a pause of one second
        session.type(" ");
        page_bytes.push_back(static_cast<double>(session.read_until_quiet(milliseconds(300)).size()));
    }

    bool const within = zembriol::bench::report_key_latency(
        "pty byte to terminal display output", latencies, keys, "to the first byte written");
    if (typed_bytes.empty() || page_bytes.size() != 2 * page_cycles || median_of(page_bytes) == 0) {
        std::printf("terminal bytes: not measured\n");
        return 1;
    }
    std::printf("terminal bytes: per typed character median %.0f (max %.0f, %zu keys), per page change median %.0f "
                "(max %.0f, %zu changes), ratio %.3f, no budget\n",
        median_of(typed_bytes), *std::max_element(typed_bytes.begin(), typed_bytes.end()), typed_bytes.size(),
        median_of(page_bytes), *std::max_element(page_bytes.begin(), page_bytes.end()), page_bytes.size(),
        median_of(typed_bytes) / median_of(page_bytes));
    return within ? 0 : 1;
}
