// The text display on a terminal of the test's own, in the terminal's own
// line mode: what a whole session writes, line by line, and what it never
// writes (escape sequences, control bytes, a text twice).
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <termios.h>
#include <thread>

#include "support/run_binary.h"
#include "virtual_terminal.h"

namespace zembriol::testing {
namespace {

using namespace std::chrono_literals;

struct Step {
    char const* shown;  // typed once the terminal's output ends with this
    char const* typed;
};

struct Session {
    std::string written;  // everything the terminal received: the program's lines and the echo of the typed ones
    BinaryResult result;
};

Session run_session(std::map<std::string, std::string> environment, std::vector<Step> const& steps,
    std::vector<std::string> arguments = {})
{
    VirtualTerminal terminal({ 80, 24 });
    // The line discipline as the test's terminal has it, but for the CR it
    // would add before each LF: what arrives is then what was written.
    termios mode {};
    tcgetattr(terminal.slave_fd(), &mode);
    mode.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
    tcsetattr(terminal.slave_fd(), TCSANOW, &mode);

    BinaryRun run;
    run.environment = std::move(environment);
    run.arguments = std::move(arguments);
    run.snapshots = false;
    run.input = BinaryRun::Handle::terminal;
    run.output = BinaryRun::Handle::terminal;
    run.terminal_fd = terminal.slave_fd();
    run.timeout = 60s;
    Session session;
    std::thread runner([&] { session.result = run_binary(run); });
    for (auto const& step : steps) {
        bool const shown = VirtualTerminal::eventually([&] { return terminal.received().ends_with(step.shown); });
        EXPECT_TRUE(shown) << "waited for \"" << step.shown << "\" after:\n" << terminal.received();
        if (!shown)
            break;
        // After the closing prompt's pause, which throws away what comes sooner.
        std::this_thread::sleep_for(300ms);
        terminal.type(step.typed);
    }
    runner.join();
    std::this_thread::sleep_for(100ms);  // the last bytes, read on the terminal's own thread
    session.written = terminal.received();
    return session;
}

// A calculation, a line that is no number, the menu again and the farewell.
std::vector<Step> const calculation_steps = {
    { "PRESS ANY KEY TO CONTINUE", "\n" },
    { "ENTER YOUR CHOICE : ", "1\n" },
    { "broke:   ? ", "abc\n" },
    { "Redo from start\n? ", "60000\n" },
    { "Specimen:? ", "2\n" },
    { "PRESS ANY KEY TO CONTINUE", "\n" },
    { "ENTER YOUR CHOICE : ", "X\n" },
    { "PRESS ANY KEY TO CONTINUE", "\n" },
};

std::string const title = "T H E\n"
                          "Z E M B R I O L\n"
                          "V E R S I O N  1.1\n"
                          "PROGRAMMED BY:\n"
                          "THE ZEMBRIOL PROJECT\n"
                          "100 EXAMPLE STREET\n"
                          "ANYTOWN, EXAMPLE STATE 00000\n"
                          "TEL. (555) 555-0100           PRESS ANY KEY TO CONTINUE\n";
std::string const menu = "* * *   M A I N   * * *\n"
                         "* *  M E N U  * *\n"
                         "(1) COMPUTE A MATERIAL'S TENSILE STRENGTH\n"
                         "(2) DETERMINE THE PERCENT OF ELONGATION\n"
                         "(3) DETERMINE THE PERCENT OF REDUCTION\n"
                         "(4) EXIT THE ZEMBRIOL\n";

std::string const calculation_transcript = title + menu
    + "ENTER YOUR CHOICE : 1\n"
      "T E N S I L E    S T R E N G T H    C A L C\n"
      "Enter the PSI when Tensile Specimen broke:   ? abc\n"
      "Redo from start\n"
      "? 60000\n"
      "Enter the Total Surface Area of Specimen:? 2\n"
      "The Tensile Strength of your material is:  30,000 lb / in\u00b2\n"
      "PRESS ANY KEY TO CONTINUE\n"
    + menu
    + "ENTER YOUR CHOICE : X\n"
      "THANK YOU FOR USING THE ZEMBRIOL\n"
      "YOUR COMMENTS WILL BE APPRECIATED !\n"
      "THE ZEMBRIOL PROJECT\n"
      "100 EXAMPLE ST.\n"
      "ANYTOWN, EX 00000\n"
      "E-MAIL: ZEMBRIOL@EXAMPLE.COM\n"
      "TEL. (555) 555-0100\n"
      "PRESS ANY KEY TO CONTINUE\n";

std::vector<Step> const division_steps = {
    { "PRESS ANY KEY TO CONTINUE", "\n" },
    { "ENTER YOUR CHOICE : ", "1\n" },
    { "broke:   ? ", "5\n" },
    { "Specimen:? ", "0\n" },
    { "Hit any key to return to system", "\n" },
};

std::string const division_transcript = title + menu
    + "ENTER YOUR CHOICE : 1\n"
      "T E N S I L E    S T R E N G T H    C A L C\n"
      "Enter the PSI when Tensile Specimen broke:   ? 5\n"
      "Enter the Total Surface Area of Specimen:? 0\n"
      "Division by zero in module KLOW     at address ****:****\n"
      "Hit any key to return to system\n";

void expect_plain_text(std::string const& written)
{
    for (std::size_t i = 0; i < written.size(); ++i) {
        auto const byte = static_cast<unsigned char>(written[i]);
        ASSERT_TRUE(byte >= 32 || byte == '\n') << "byte " << int { byte } << " at " << i << " of:\n" << written;
    }
}

TEST(TextDisplayTest, ADumbTerminalGetsEachTextOnceAsLinesWithNoEscapeSequence)
{
    std::map<std::string, std::string> const environment = { { "TERM", "dumb" }, { "LC_ALL", "C.UTF-8" } };
    auto const calculation = run_session(environment, calculation_steps);
    EXPECT_EQ(calculation.result.exit_status, 0) << calculation.result.standard_error;
    EXPECT_EQ(calculation.result.standard_error, "");
    EXPECT_EQ(calculation.written, calculation_transcript);
    expect_plain_text(calculation.written);

    auto const division = run_session(environment, division_steps);
    EXPECT_EQ(division.result.exit_status, 1);
    // The address is where in the program the division stands.
    EXPECT_EQ(std::regex_replace(division.written, std::regex("address [0-9A-F]{4}:[0-9A-F]{4}"), "address ****:****"),
        division_transcript);
    expect_plain_text(division.written);
}

TEST(TextDisplayTest, AskedForOnATerminalThatCouldShowThePage)
{
    std::map<std::string, std::string> const environment = { { "TERM", "xterm-256color" }, { "LC_ALL", "C.UTF-8" } };
    auto const calculation = run_session(environment, calculation_steps, { "--display=text" });
    EXPECT_EQ(calculation.result.exit_status, 0) << calculation.result.standard_error;
    EXPECT_EQ(calculation.written, calculation_transcript);
    expect_plain_text(calculation.written);
}

}
}
