// The host layer as the built program uses it: the display choice, a bad
// setting, and the end by a signal.
#include <algorithm>
#include <csignal>

#include <gtest/gtest.h>

#include "headless_fixture.h"
#include "support/run_binary.h"

namespace zembriol::testing {
namespace {

// The script is checked before the display is set up: status 2 is returned and not even the final
// picture exists.
TEST(ProgramEndTest, ABadKeyScriptLineStopsTheProgramBeforeItStarts)
{
    BinaryRun run;
    run.key_script = "key Enter\nkey Ctrl+Nothing\n";
    auto const result = run_binary(run);
    EXPECT_EQ(result.exit_status, 2);
    // The message names only the part that failed, "Nothing", and not the whole combination with
    // Ctrl.
    EXPECT_NE(result.standard_error.find("keys.txt:2: unknown key name \"Nothing\""), std::string::npos)
        << result.standard_error;
    EXPECT_FALSE(result.read_text_picture("final"));
}

TEST(ProgramEndTest, AnUnknownDisplayIsRefused)
{
    BinaryRun run;
    run.environment["ZEMBRIOL_DISPLAY"] = "screen";
    auto const result = run_binary(run);
    EXPECT_EQ(result.exit_status, 2);
    EXPECT_NE(result.standard_error.find("ZEMBRIOL_DISPLAY is \"screen\""), std::string::npos) << result.standard_error;
}

// One line on standard error naming the setting, status 2, and nothing
// shown or written before it.
void expect_refused(BinaryResult const& result, std::string const& line_start)
{
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_status, 2);
    EXPECT_TRUE(result.standard_error.starts_with("zembriol: " + line_start)) << result.standard_error;
    // One newline in all, together with the check that the text ends in one, means exactly one
    // line. A raw newline echoed from a setting would break this.
    EXPECT_EQ(std::count(result.standard_error.begin(), result.standard_error.end(), '\n'), 1) << result.standard_error;
    EXPECT_TRUE(result.standard_error.ends_with("\n"));
    EXPECT_EQ(result.standard_output, "");
    EXPECT_FALSE(result.read_text_picture("final"));
}

TEST(ProgramEndTest, ABadValueIsEchoedCutAndWithItsControlBytesEscaped)
{
    BinaryRun run;
    run.output = BinaryRun::Handle::pipe;
    // The value starts with seven bytes, among them an escape and a newline, followed by a very
    // long run of z.
    run.environment["ZEMBRIOL_DISPLAY"] = "x\x1b[2J\ny" + std::string(100000, 'z');
    auto const result = run_binary(run);
    // The echo stops after 80 bytes of the value, counted before escaping: the 7 at the start and
    // 73 of the z. The escape byte counts as one although it is shown as four characters.
    expect_refused(result,
        "ZEMBRIOL_DISPLAY is \"x\\x1b[2J\\ny" + std::string(73, 'z')
            + "...\"; it must be window, terminal, text or headless");
    EXPECT_LT(result.standard_error.size(), 200u);
}

TEST(ProgramEndTest, APrinterFileThatCannotBeWrittenIsRefusedAtStart)
{
    TemporaryDirectory const directory;
    // Opening for appending can create a file but not its directory, and "missing" is never made,
    // so the open fails.
    auto const printer = directory.file("missing") + "/p.txt";
    BinaryRun run;
    run.output = BinaryRun::Handle::pipe;
    run.environment["ZEMBRIOL_PRINTER"] = printer;
    auto const result = run_binary(run);
    expect_refused(result,
        "ZEMBRIOL_PRINTER is \"" + printer + "\", which cannot be opened for appending (No such file or directory)");
}

TEST(ProgramEndTest, ATerminalDisplayAskedForOnADumbTerminalIsRefused)
{
    // The empty entry adds no TERM to the environment of the run, and the refusal then shows an
    // empty value.
    for (char const* type : { "dumb", "" }) {
        BinaryRun run;
        run.environment["ZEMBRIOL_DISPLAY"] = "terminal";
        if (*type)
            run.environment["TERM"] = type;
        auto const result = run_binary(run);
        expect_refused(result, "TERM is \"" + std::string(type) + "\"; it must be a terminal that can show the page");
    }
}

TEST(ProgramEndTest, AClosedStandardInputEndsAsAnEndOfInputDoes)
{
    BinaryRun run;
    run.input = BinaryRun::Handle::closed;
    run.output = BinaryRun::Handle::pipe;
    // A program that kept waiting for the closed input would be stopped by this limit and show up
    // as timed_out.
    run.timeout = std::chrono::seconds(10);
    auto const result = run_binary(run);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.standard_error, "");
    // The title still comes out, with CR LF line ends, so the program did start and ended only
    // when it wanted input.
    EXPECT_NE(result.standard_output.find("Z E M B R I O L\r\n"), std::string::npos) << result.standard_output;
}

TEST(ProgramEndTest, AUsedUpScriptEndsTheRunNormallyWithItsPictures)
{
    BinaryRun run;
    // The script holds no keys. At the first wait without a deadline the picture is taken, the
    // script is used up, and the program ends with status 0.
    run.key_script = "snap first\n";
    auto const result = run_binary(run);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.standard_error, "");
    auto const first = result.read_text_picture("first");
    auto const final_picture = result.read_text_picture("final");
    // Both pictures have to exist before they are read through below, so a missing one ends the
    // test here.
    ASSERT_TRUE(first);
    ASSERT_TRUE(final_picture);
    EXPECT_NE(first->find("bells: "), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(result.picture_path("final", ".png")));
}

TEST(ProgramEndTest, APipelineGetsTheHeadlessDisplayWithoutBeingAsked)
{
    BinaryRun run;
    // With the setting gone the program has to choose for itself, and with pipes at both ends it
    // should take the headless display.
    run.environment.erase("ZEMBRIOL_DISPLAY");
    run.input = BinaryRun::Handle::pipe;  // empty: the input ends at once
    run.output = BinaryRun::Handle::pipe;
    auto const result = run_binary(run);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.standard_error, "");  // no display was tried and given up
    // Only the headless display leaves this picture, so finding it shows which one was chosen.
    EXPECT_TRUE(result.read_text_picture("final"));
}

TEST(ProgramEndTest, ATerminationSignalGivesTheDisplayBackThenEndsTheProcessByIt)
{
    for (int signal_number : { SIGTERM, SIGINT, SIGHUP }) {
        BinaryRun run;
        run.input = BinaryRun::Handle::pipe;  // open and silent: the program waits for it
        // If the input were closed, its end would finish the program with status 0, perhaps before
        // the signal came.
        run.keep_input_open = true;
        run.output = BinaryRun::Handle::pipe;
        run.signal_when_waiting = signal_number;
        auto const result = run_binary(run);
        EXPECT_FALSE(result.timed_out) << signal_number;
        // A process ended by a signal is reported as 128 plus its number, as shells do: 143 for
        // SIGTERM, which is 15. An ordinary exit after catching the signal would not show this
        // way.
        EXPECT_EQ(result.exit_status, 128 + signal_number) << signal_number;
        // The picture is written when the display is given back, so it proves that this happened
        // before the process ended.
        EXPECT_TRUE(result.read_text_picture("final")) << signal_number;
    }
}

}
}
