// The terminal display on a pseudo-terminal of 80x30 beside `cat` on a
// pseudo-terminal of its own in raw mode: the time from a byte written to
// the terminal's input to the first byte of the answer, for typing "1" and
// Backspace at the menu prompt in turn, one key to each in turns first.
// Each pair of keys gives a ratio; the budget (2.0) is on the median ratio.
// The latencies' 99th percentile is printed for the record. The bytes
// the display writes per typed character and per page change (menu to
// calculator, result back to the menu) are printed for the record.
//
// What it catches: the display's answer to a key costs about as much as
// cat's (0.10 ms against 0.05 ms, ratio 1.3-1.7 at load 20); twice the work
// per key (every cell rebuilt, say: 0.8 ms) is a ratio of 4 and more.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "bench/key_latency.h"
#include "bench/side_by_side.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int keys = 240;
constexpr int page_cycles = 3;

// What runs on the far side of the pseudo-terminal.
enum class Program { zembriol, cat };

class Session {
public:
    explicit Session(Program program)
    {
        winsize size {};
        size.ws_row = 30;
        size.ws_col = 80;
        m_child = forkpty(&m_master, nullptr, nullptr, &size);
        if (m_child == 0) {
            if (program == Program::cat) {
                // Raw, as the display sets its terminal: cat itself answers each byte.
                termios raw {};
                tcgetattr(0, &raw);
                cfmakeraw(&raw);
                tcsetattr(0, TCSANOW, &raw);
                execlp("cat", "cat", static_cast<char*>(nullptr));
                _exit(127);
            }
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

constexpr double budget = 2.0;

struct KeyAnswer {
    double milliseconds { -1 };  // to the first byte; -1: none came
    std::string bytes;  // the whole answer
    bool late_bytes_before { false };  // the answer before was still coming
};

// Typing `key`, from a quiet terminal so that no late answer to the key
// before is taken for this key's (the answer is read to its end).
KeyAnswer time_key(Session& session, char const* key)
{
    KeyAnswer answer;
    answer.late_bytes_before = !session.read_until_quiet(milliseconds(0)).empty();
    session.type(key);
    answer.milliseconds = session.wait_for_output();
    if (answer.milliseconds >= 0)
        answer.bytes = session.read_until_quiet(milliseconds(30));
    return answer;
}

}

int main()
{
    Session session { Program::zembriol };
    Session cat { Program::cat };
    if (!session.started() || !cat.started()) {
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

    // A pair is out of step when cat's answer is not the key itself, or when
    // either terminal was still writing its answer to the key before (an
    // answer that came late would be taken for the next key's, on a busy
    // machine): both terminals are left to go quiet and the pair is left
    // out; more than a tenth of the keys out of step measures nothing.
    std::vector<double> latencies, cat_latencies, ratios, typed_bytes;
    int out_of_step = 0;
    for (int i = 0; i < keys; ++i) {
        char const* const key = i % 2 == 0 ? "1" : "\x7f";
        KeyAnswer ours, theirs;
        if (i % 4 < 2) {
            ours = time_key(session, key);
            theirs = time_key(cat, key);
        } else {
            theirs = time_key(cat, key);
            ours = time_key(session, key);
        }
        if (ours.milliseconds < 0 || theirs.milliseconds < 0) {
            std::printf("terminal keys: a key had no answer; nothing measured\n");
            return 1;
        }
        if (theirs.bytes != key || ours.bytes.empty() || ours.late_bytes_before || theirs.late_bytes_before) {
            session.read_until_quiet(milliseconds(200));
            cat.read_until_quiet(milliseconds(200));
            ++out_of_step;
            continue;
        }
        latencies.push_back(ours.milliseconds);
        cat_latencies.push_back(theirs.milliseconds);
        if (theirs.milliseconds > 0)
            ratios.push_back(ours.milliseconds / theirs.milliseconds);
        typed_bytes.push_back(static_cast<double>(ours.bytes.size()));
    }
    if (out_of_step > keys / 10) {
        std::printf("terminal keys: %d of %d keys out of step; nothing measured\n", out_of_step, keys);
        return 1;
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

    bool const all_measured = zembriol::bench::report_key_latency("pty byte to terminal display output", latencies,
        static_cast<std::size_t>(keys - out_of_step),
        "to the first byte written; " + std::to_string(out_of_step) + " out of step left out");
    auto const summary = zembriol::bench::summarize(ratios, cat_latencies, latencies);
    // The summary's times are in milliseconds here; report_ratio prints microseconds.
    auto in_seconds = summary;
    in_seconds.baseline_seconds /= 1000;
    in_seconds.subject_seconds /= 1000;
    bool const within
        = zembriol::bench::report_ratio("pty byte to terminal display output / to cat's echo", in_seconds, budget)
        && all_measured;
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
