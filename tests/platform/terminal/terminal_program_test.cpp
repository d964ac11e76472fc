// The built program on a terminal emulator of the test's own: what the
// terminal display shows while standard input is a pipe, the terminal
// sizes it must cope with, and the terminals it cannot use as they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "support/run_binary.h"
#include "virtual_terminal.h"

namespace zembriol::testing {
namespace {

using namespace std::chrono_literals;

// Polls until `condition` holds or ten seconds pass: the program has to
// start first, on a machine that may be busy.
bool within_seconds(std::function<bool()> const& condition)
{
    auto const until = std::chrono::steady_clock::now() + 10s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

bool screen_has(VirtualTerminal& terminal, std::string const& text, int rows = 30, int columns = 80)
{
    for (int row = 1; row <= rows; ++row) {
        if (terminal.text(row, 1, columns).find(text) != std::string::npos)
            return true;
    }
    return false;
}

std::string screen(VirtualTerminal& terminal, int rows = 30, int columns = 80)
{
    std::string all;
    for (int row = 1; row <= rows; ++row)
        all += terminal.text(row, 1, columns) + "\n";
    return all;
}

// The program on `terminal`, its standard input a pipe the test writes, in
// a thread of its own until the test closes the pipe or it ends.
class ProgramOnTerminal {
public:
    ProgramOnTerminal(VirtualTerminal& terminal, std::map<std::string, std::string> environment)
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe failed");
        m_write_end = fds[1];
        BinaryRun run;
        run.environment = std::move(environment);
        run.snapshots = false;
        run.input = BinaryRun::Handle::pipe;
        run.input_fd = fds[0];
        run.output = BinaryRun::Handle::terminal;
        run.terminal_fd = terminal.slave_fd();
        run.timeout = 60s;
        m_runner = std::thread([this, run, read_end = fds[0]] {
            m_result = run_binary(run);
            close(read_end);
        });
    }

    ~ProgramOnTerminal()
    {
        close_input();
        if (m_runner.joinable())
            m_runner.join();
    }

    void type(std::string const& bytes)
    {
        ASSERT_EQ(write(m_write_end, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    void close_input()
    {
        if (m_write_end >= 0)
            close(m_write_end);
        m_write_end = -1;
    }
    BinaryResult const& finish()
    {
        close_input();
        m_runner.join();
        return m_result;
    }

private:
    int m_write_end { -1 };
    std::thread m_runner;
    BinaryResult m_result;
};

std::map<std::string, std::string> terminal_environment()
{
    return { { "ZEMBRIOL_DISPLAY", "terminal" }, { "TERM", "xterm-256color" }, { "LC_ALL", "C.UTF-8" } };
}

TEST(TerminalProgramTest, WithInputFromAPipeEachScreenIsShownWhileThePipeIsSilent)
{
    VirtualTerminal terminal({});
    ProgramOnTerminal program(terminal, terminal_environment());
    EXPECT_TRUE(within_seconds([&] { return screen_has(terminal, "Z E M B R I O L"); })) << screen(terminal);
    program.type(" 1\r60000\r2\r");
    EXPECT_TRUE(within_seconds([&] { return screen_has(terminal, "30,000"); })) << screen(terminal);
    EXPECT_TRUE(screen_has(terminal, "PRESS ANY KEY TO CONTINUE")) << screen(terminal);
    program.type("  ");  // the key wait, then the menu's end test
    EXPECT_TRUE(within_seconds([&] { return screen_has(terminal, "ENTER YOUR CHOICE"); })) << screen(terminal);
    program.type("X\r");
    EXPECT_TRUE(within_seconds([&] { return screen_has(terminal, "THANK YOU FOR USING"); })) << screen(terminal);
    program.type(" ");
    auto const& result = program.finish();
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_status, 0) << result.standard_error;
    // The terminal reads the last bytes on a thread of its own.
    EXPECT_TRUE(VirtualTerminal::eventually([&] { return !terminal.alternate_screen() && terminal.cursor_visible(); }));
}

// The program on the terminal, both handles on it, sent `signal_number`
// once it waits for the title's key.
BinaryResult signalled_on(VirtualTerminal& terminal, int signal_number)
{
    BinaryRun run;
    run.environment = terminal_environment();
    run.snapshots = false;
    run.input = BinaryRun::Handle::terminal;
    run.output = BinaryRun::Handle::terminal;
    run.terminal_fd = terminal.slave_fd();
    run.signal_when_waiting = signal_number;
    return run_binary(run);
}

TEST(TerminalProgramTest, EverySignalThatEndsTheProgramGivesTheTerminalBackFirst)
{
    for (int signal_number : { SIGUSR1, SIGALRM, SIGTERM, SIGINT }) {
        SCOPED_TRACE(signal_number);
        VirtualTerminal terminal({});
        termios before {};
        tcgetattr(terminal.slave_fd(), &before);
        auto const result = signalled_on(terminal, signal_number);
        EXPECT_EQ(result.exit_status, 128 + signal_number) << result.standard_error;
        EXPECT_TRUE(terminal.received().find("\x1b[?1049h") != std::string::npos) << "the screen was never taken";
        EXPECT_TRUE(
            VirtualTerminal::eventually([&] { return !terminal.alternate_screen() && terminal.cursor_visible(); }));
        termios after {};
        tcgetattr(terminal.slave_fd(), &after);
        EXPECT_EQ(after.c_lflag, before.c_lflag);
        EXPECT_EQ(after.c_iflag, before.c_iflag);
    }
}

TEST(TerminalProgramTest, ASmallTerminalFollowsTheCursorsRowWithANoticeThatFits)
{
    struct Case {
        int columns, rows;
        int prompt_row;  // where the menu's row 22 stands
        char const* notice;
    };
    Case const cases[] = {
        { 80, 24, 22, "This terminal is 80x24; the page needs 80x30. Showing rows 1-23." },
        { 60, 20, 19, "Terminal 60x20, page needs 80x30: rows 4-22" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
        VirtualTerminal terminal({ c.columns, c.rows });
        ProgramOnTerminal program(terminal, terminal_environment());
        program.type(" ");  // past the title, to the menu's prompt on row 22
        EXPECT_TRUE(within_seconds([&] { return terminal.text(c.prompt_row, 25, 17) == "ENTER YOUR CHOICE"; }))
            << screen(terminal, c.rows, c.columns);
        EXPECT_EQ(terminal.text(c.rows, 1, c.columns - 1),
            c.notice + std::string(c.columns - 1 - std::string(c.notice).size(), ' '));
        program.type("X\r ");
        EXPECT_EQ(program.finish().exit_status, 0);
    }
}

TEST(TerminalProgramTest, ALocaleWithoutUtf8GetsOnlyAscii)
{
    VirtualTerminal terminal({});
    auto environment = terminal_environment();
    environment["LC_ALL"] = "C";
    ProgramOnTerminal program(terminal, environment);
    EXPECT_TRUE(within_seconds([&] { return screen_has(terminal, "Z E M B R I O L"); })) << screen(terminal);
    program.type(" ");
    EXPECT_TRUE(within_seconds([&] { return screen_has(terminal, "ENTER YOUR CHOICE"); })) << screen(terminal);
    EXPECT_EQ(terminal.text(1, 1, 1), "+");  // the frame's corner
    program.type("X\r ");
    EXPECT_EQ(program.finish().exit_status, 0);
    auto const received = terminal.received();
    auto const high
        = std::find_if(received.begin(), received.end(), [](char c) { return static_cast<unsigned char>(c) > 127; });
    EXPECT_EQ(high, received.end()) << "a byte above 127 at " << (high - received.begin());
}

// `zembriol > transcript` typed at a terminal, with no graphical display:
// the keys come from the terminal, the texts go to the file.
TEST(TerminalProgramTest, WithOutputRedirectedTheKeysComeFromTheTerminalTypedAt)
{
    VirtualTerminal terminal({});
    termios before {};
    tcgetattr(terminal.slave_fd(), &before);
    BinaryRun run;
    run.environment = { { "TERM", "xterm-256color" }, { "LC_ALL", "C.UTF-8" } };  // no display asked for
    run.snapshots = false;
    run.input = BinaryRun::Handle::terminal;
    run.output = BinaryRun::Handle::pipe;
    run.terminal_fd = terminal.slave_fd();
    run.timeout = 60s;
    BinaryResult result;
    std::thread runner([&] { result = run_binary(run); });
    // Typed once the program has the terminal in raw mode, as a person would.
    EXPECT_TRUE(within_seconds([&] {
        termios now {};
        tcgetattr(terminal.slave_fd(), &now);
        return (now.c_lflag & ICANON) == 0;
    }));
    terminal.type(" X\r ");
    runner.join();
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_status, 0) << result.standard_error;
    EXPECT_EQ(result.standard_error, "");
    auto const& transcript = result.standard_output;
    EXPECT_NE(transcript.find("ENTER YOUR CHOICE : X\r\n"), std::string::npos) << transcript;
    EXPECT_TRUE(transcript.ends_with("PRESS ANY KEY TO CONTINUE\r\n")) << transcript;
    EXPECT_EQ(terminal.received(), "") << "nothing is written to the terminal";
    termios after {};
    tcgetattr(terminal.slave_fd(), &after);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
}

}
}
