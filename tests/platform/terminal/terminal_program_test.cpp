// The built program on a terminal emulator of the test's own: what the
// terminal display shows while standard input is a pipe, the terminal
// sizes it must cope with, and the terminals it cannot use as they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "ground/utf8.h"
#include "support/run_binary.h"
#include "virtual_terminal.h"

namespace zembriol::testing {
namespace {

using namespace std::chrono_literals;

// Polls until `condition` holds or ten seconds pass: the program has to
// start first, on a machine that may be busy.
bool within_seconds(std::function<bool()> const& condition, std::chrono::milliseconds limit = 10s)
{
    auto const until = std::chrono::steady_clock::now() + limit;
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

// The program on `terminal`, its standard input a pipe the test writes (or
// the terminal, typed at), in a thread of its own until the test closes the
// pipe or it ends.
class ProgramOnTerminal {
public:
    enum class Keys { pipe, terminal };

    ProgramOnTerminal(VirtualTerminal& terminal, std::map<std::string, std::string> environment, Keys keys = Keys::pipe)
        : m_terminal(terminal)
    {
        if (keys == Keys::terminal) {
            start_with_keys_from_terminal(std::move(environment));
            return;
        }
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
        if (m_write_end < 0) {
            m_terminal.type(bytes);
            return;
        }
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
    // Both handles on the terminal, as a person starts it; keys once the
    // terminal is in raw mode, so that its line discipline keeps none.
    void start_with_keys_from_terminal(std::map<std::string, std::string> environment)
    {
        BinaryRun run;
        run.environment = std::move(environment);
        run.snapshots = false;
        run.input = BinaryRun::Handle::terminal;
        run.output = BinaryRun::Handle::terminal;
        run.terminal_fd = m_terminal.slave_fd();
        run.timeout = 60s;
        m_runner = std::thread([this, run] { m_result = run_binary(run); });
        EXPECT_TRUE(within_seconds([&] {
            termios now {};
            tcgetattr(m_terminal.slave_fd(), &now);
            return (now.c_lflag & ICANON) == 0;
        }));
    }

    VirtualTerminal& m_terminal;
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

// A session's steps: the keys typed, then the texts an 80x24 terminal shows
// (each screen's title and the cursor's row) and those a 60x20 and a 40x20
// terminal show (what is typed and the result).
struct SessionStep {
    char const* keys;
    std::vector<char const*> at_80x24;
    std::vector<char const*> narrow;
    // Typed after the closing prompt's pause, which throws away what comes sooner.
    bool after_pause { false };
};

// The steps typed at the program on a terminal of its own; what the
// program wrote to the terminal.
std::string run_session(int columns, int rows, std::vector<SessionStep> const& steps, int status,
    std::map<std::string, std::string> const& environment = terminal_environment())
{
    SCOPED_TRACE(std::to_string(columns) + "x" + std::to_string(rows));
    VirtualTerminal terminal({ columns, rows });
    ProgramOnTerminal program(terminal, environment, ProgramOnTerminal::Keys::terminal);
    for (auto const& step : steps) {
        SCOPED_TRACE(std::string("after typing \"") + step.keys + "\"");
        if (step.after_pause)
            std::this_thread::sleep_for(500ms);
        program.type(step.keys);
        for (char const* text : columns == 80 ? step.at_80x24 : step.narrow) {
            EXPECT_TRUE(within_seconds([&] { return screen_has(terminal, text, rows - 1, columns); }))
                << text << "\n"
                << screen(terminal, rows, columns);
        }
    }
    EXPECT_EQ(program.finish().exit_status, status);
    return terminal.received();
}

// Every screen: the three calculations, then the farewell; typed step by
// step, as a person types, each once the screen is up.
std::vector<SessionStep> calculations()
{
    return {
        { "", { "Z E M B R I O L", "PRESS ANY KEY TO CONTINUE" }, { "PRESS ANY KEY TO CONTINUE" } },
        { " ", { "M A I N", "ENTER YOUR CHOICE" }, { "ENTER YOUR CHOICE" } },
        { "1\r", { "T E N S I L E", "Specimen broke:" }, { "? " } },
        { "60000", { "T E N S I L E", "? 60000" }, { "? 60000" } },
        { "\r2", { "T E N S I L E", "? 2" }, { "? 2" } },
        { "\r", { "T E N S I L E", "30,000 lb / in\u00b2", "PRESS ANY KEY" }, { "60000", "30,000 lb / in\u00b2" } },
        { " ", { "M A I N", "ENTER YOUR CHOICE" }, { "ENTER YOUR CHOICE" } },
        { "2\r", { "E L O N G A T I O N", "Length of Specimen:" }, { "? " } },
        { "100\r", { "E L O N G A T I O N", "? 100" }, { "? 100" } },
        { "150\r", { "E L O N G A T I O N", "50.000  %", "PRESS ANY KEY" }, { "? 150", "50.000  %" } },
        { " ", { "M A I N", "ENTER YOUR CHOICE" }, { "ENTER YOUR CHOICE" } },
        { "3\r", { "R E D U C T I O N", "Area of Specimen:" }, { "? " } },
        { "4\r", { "R E D U C T I O N", "? 4" }, { "? 4" } },
        { "3\r", { "R E D U C T I O N", "25.000  %", "PRESS ANY KEY" }, { "? 3", "25.000  %" } },
        { " ", { "M A I N", "ENTER YOUR CHOICE" }, { "ENTER YOUR CHOICE" } },
        { "X\r", { "THANK YOU FOR USING", "PRESS ANY KEY" }, { "PRESS ANY KEY" } },
        { " ", {}, {} },
    };
}

// A division by zero, its report and the closing prompt.
std::vector<SessionStep> report()
{
    return {
        { "", { "Z E M B R I O L" }, { "PRESS ANY KEY TO CONTINUE" } },
        { " ", { "M A I N", "ENTER YOUR CHOICE" }, { "ENTER YOUR CHOICE" } },
        { "1\r5\r", { "T E N S I L E", "? 5" }, { "? 5" } },
        { "0\r", { "T E N S I L E", "Division by zero", "Hit any key to return to system" }, { "to system" } },
        { " ", {}, {}, true },
    };
}

TEST(TerminalProgramTest, ASmallTerminalShowsEachScreensTitleTheCursorAndWhatIsTyped)
{
    for (auto [columns, rows] : { std::pair { 80, 24 }, std::pair { 60, 20 }, std::pair { 40, 20 } }) {
        run_session(columns, rows, calculations(), 0);
        run_session(columns, rows, report(), 1);
    }
}

TEST(TerminalProgramTest, TheNoticeNamesThePartShown)
{
    struct Case {
        int columns, rows;
        char const* notice;  // at the menu
    };
    Case const cases[] = {
        { 80, 24, "This terminal is 80x24; the page needs 80x30. Showing rows 5-27." },
        { 60, 20, "Terminal 60x20, page needs 80x30: rows 5-23, columns 1-60" },
        { 40, 20, "40x20: rows 5-23, cols 21-60 of 80x30" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
        VirtualTerminal terminal({ c.columns, c.rows });
        ProgramOnTerminal program(terminal, terminal_environment());
        EXPECT_TRUE(within_seconds([&] { return screen_has(terminal, "PRESS ANY KEY", c.rows - 1, c.columns); }));
        program.type(" ");  // past the title, to the menu's prompt on row 22
        EXPECT_TRUE(within_seconds([&] { return terminal.text(c.rows, 1, c.columns - 1).starts_with(c.notice); }))
            << screen(terminal, c.rows, c.columns);
        program.type("X\r ");
        EXPECT_EQ(program.finish().exit_status, 0);
    }
}

// The characters that every one of Debian's 16-pixel console fonts holds
// (the Lat15, Uni2 and Uni3 sets in the Fixed and Terminus faces), from
// their Unicode tables as psfgettable reads them.
std::set<char32_t> console_font_characters()
{
    std::optional<std::set<char32_t>> common;
    auto pattern = (std::filesystem::temp_directory_path() / "zembriol-fonts-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    std::filesystem::path const directory = pattern;
    for (char const* set : { "Lat15", "Uni2", "Uni3" }) {
        for (char const* face : { "Fixed16", "Terminus16" }) {
            auto const name = std::string(set) + "-" + face;
            auto const font = (directory / (name + ".psf")).string(), table = (directory / (name + ".table")).string();
            auto const command = "gzip -dc /usr/share/consolefonts/" + name + ".psf.gz > " + font + " && psfgettable "
                + font + " " + table + " > /dev/null";
            bool const read = std::system(command.c_str()) == 0;
            std::ifstream lines(table);
            std::filesystem::remove(font);
            if (!read || !lines) {
                ADD_FAILURE() << "cannot read " << name << " (packages console-setup-linux and kbd)";
                break;
            }
            std::set<char32_t> characters;
            for (std::string word; lines >> word;) {
                if (word.starts_with("U+"))
                    characters.insert(static_cast<char32_t>(std::stoul(word.substr(2), nullptr, 16)));
            }
            if (common) {
                std::set<char32_t> both;
                std::set_intersection(common->begin(), common->end(), characters.begin(), characters.end(),
                    std::inserter(both, both.begin()));
                common = std::move(both);
            } else {
                common = std::move(characters);
            }
        }
    }
    std::filesystem::remove_all(directory);
    return common.value_or(std::set<char32_t> {});
}

// The parameters of every SGR sequence (ESC [ ... m) in `bytes`.
std::vector<int> color_parameters(std::string const& bytes)
{
    std::vector<int> parameters;
    for (auto start = bytes.find("\x1b["); start != std::string::npos; start = bytes.find("\x1b[", start + 1)) {
        auto const end = bytes.find_first_not_of("0123456789;", start + 2);
        if (end == std::string::npos || bytes[end] != 'm')
            continue;
        std::istringstream numbers(bytes.substr(start + 2, end - start - 2));
        for (std::string number; std::getline(numbers, number, ';');)
            parameters.push_back(number.empty() ? 0 : std::stoi(number));
    }
    return parameters;
}

TEST(TerminalProgramTest, OnTheLinuxConsoleEveryCharacterIsInItsFontsAndEveryColourOneOfItsSixteen)
{
    auto const font = console_font_characters();
    ASSERT_GT(font.size(), 256u);
    auto environment = terminal_environment();
    environment["TERM"] = "linux";
    environment["COLORTERM"] = "truecolor";  // the console has its 16 colours all the same
    auto const written
        = run_session(80, 30, calculations(), 0, environment) + run_session(80, 30, report(), 1, environment);
    std::set<char32_t> outside;
    for (char32_t c : decode_utf8(written)) {
        if (c >= 0x20 && c != 0x7F && !font.contains(c))
            outside.insert(c);
    }
    std::string listed;
    for (char32_t c : outside)
        listed += " U+" + std::to_string(static_cast<unsigned>(c));
    EXPECT_TRUE(outside.empty()) << "not in the console's fonts:" << listed;
    EXPECT_NE(written.find("\u2500"), std::string::npos) << "the frame in box drawing";
    for (int parameter : color_parameters(written)) {
        bool const known = parameter == 0 || (parameter >= 30 && parameter <= 37)
            || (parameter >= 40 && parameter <= 47) || (parameter >= 90 && parameter <= 97);
        EXPECT_TRUE(known) << "SGR parameter " << parameter;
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

// The rows of the terminal, the blanks at their ends left out.
std::vector<std::string> trimmed_rows(VirtualTerminal& terminal, int rows = 30, int columns = 80)
{
    std::vector<std::string> lines;
    for (int row = 1; row <= rows; ++row) {
        auto line = terminal.text(row, 1, columns);
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(line);
    }
    return lines;
}

TEST(TerminalProgramTest, TheTitleInAsciiIsItsPicture)
{
    VirtualTerminal terminal({});
    auto environment = terminal_environment();
    environment["LC_ALL"] = "C";
    ProgramOnTerminal program(terminal, environment);
    EXPECT_TRUE(within_seconds([&] { return screen_has(terminal, "PRESS ANY KEY TO CONTINUE"); })) << screen(terminal);
    auto const rows = trimmed_rows(terminal);
    // The frame's top and bottom edges are the same line, corners and all.
    EXPECT_EQ(rows[0], "+" + std::string(78, '-') + "+");
    EXPECT_EQ(rows[28], rows[0]);
    std::ifstream file(std::string(ZEMBRIOL_SOURCE_DIR) + "/tests/data/title-ascii.txt");
    std::vector<std::string> picture;
    for (std::string line; std::getline(file, line);)
        picture.push_back(line);
    std::string shown;
    for (auto const& row : rows)
        shown += row + "\n";
    EXPECT_EQ(rows, picture) << "the title in ASCII now:\n" << shown;
    program.type(" X\r ");
    EXPECT_EQ(program.finish().exit_status, 0);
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

// A paste whose closing sequence never comes ends after a short silence:
// what it brought is typed, and the keys are the keyboard's again, Ctrl+C
// included.
TEST(TerminalProgramTest, APasteWithoutItsEndLeavesTheKeysWorkingWithinASecond)
{
    VirtualTerminal terminal({});
    BinaryRun run;
    run.environment = terminal_environment();
    run.snapshots = false;
    run.input = BinaryRun::Handle::terminal;
    run.output = BinaryRun::Handle::terminal;
    run.terminal_fd = terminal.slave_fd();
    run.timeout = 60s;
    BinaryResult result;
    std::thread runner([&] { result = run_binary(run); });
    ASSERT_TRUE(within_seconds([&] { return screen_has(terminal, "PRESS ANY KEY"); })) << screen(terminal);
    terminal.type(" ");
    ASSERT_TRUE(within_seconds([&] { return screen_has(terminal, "ENTER YOUR CHOICE"); })) << screen(terminal);
    terminal.type("\x1b[200~1");
    std::this_thread::sleep_for(100ms);
    terminal.type("\r");
    // A second on, Ctrl+C breaks the line the pasted Enter chose.
    std::this_thread::sleep_for(1s);
    terminal.type("\x03");
    EXPECT_TRUE(within_seconds([&] { return screen_has(terminal, "*Break*"); }, 1s)) << screen(terminal);
    // The closing prompt drops the keys typed before it; one after it ends the run.
    EXPECT_TRUE(within_seconds([&] { return screen_has(terminal, "Hit any key"); }));
    std::this_thread::sleep_for(1500ms);
    terminal.type(" ");
    runner.join();
    EXPECT_EQ(result.exit_status, 130) << result.standard_error;
}

}
}
