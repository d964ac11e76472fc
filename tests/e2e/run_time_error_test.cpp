// A zero divisor, or a quotient beyond the single range, ends the built
// program with its report below the second entry and the closing prompt,
// and status 1; a break ends it with status 130.
#include "e2e_support.h"

#include <regex>

namespace zembriol::testing {
namespace {

std::string entries_script(char const* choice, char const* first, char const* second)
{
    return std::string("key Space\ntype ") + choice + "\nkey Enter\ntype " + first + "\nkey Enter\ntype " + second
        + "\nkey Enter\n";
}

TEST(RunTimeErrorTest, AZeroDivisorIsReportedBelowTheSecondEntry)
{
    struct Case {
        char const* choice;
        char const* first;
        char const* second;
        char const* message;
    };
    // clang-format off
    Case const cases[] = {
        { "1", "60000", "0", "Division by zero" },
        { "1", "0", "0", "Overflow" },
        { "1", "3E38", ".001", "Overflow" },  // the quotient does not fit a single
        { "2", "0", "5", "Division by zero" },
        { "3", "0", "0", "Overflow" },
    };
    // clang-format on
    for (auto const& c : cases) {
        SCOPED_TRACE(std::string(c.choice) + ": " + c.first + ", " + c.second);
        auto const run = run_script(entries_script(c.choice, c.first, c.second) + "snap report\nkey Space\n");
        ASSERT_TRUE(ended_with(run.result, 1));
        auto const report = run.text("report");
        std::string const line = report.text(15, 1, 79);
        std::regex const layout(std::string(c.message) + " in module KLOW     at address [0-9A-F]{4}:[0-9A-F]{4} *");
        EXPECT_TRUE(std::regex_match(line, layout)) << line;
        EXPECT_EQ(report.inside(16), "");
        EXPECT_EQ(report.text(17, 1, 32), "Hit any key to return to system ");
        EXPECT_EQ(report.inside(20), "") << "a result was written";
        EXPECT_EQ(report.inside(25), "") << "the key prompt was written";
    }
}

TEST(RunTimeErrorTest, TheSameFailingStepReportsTheSameAddress)
{
    auto const address = [](char const* first) {
        auto const run = run_script(entries_script("1", first, "0") + "snap report\nkey Space\n");
        return run.text("report").text(15, 1, 56).substr(47);
    };
    EXPECT_EQ(address("5"), address("60000"));
}

// The addresses a user sees and the documents show, each made from the
// name of its step: an edit elsewhere leaves them as they are. A change
// here is a renamed step; make it on purpose, with README.md and
// docs/pictures/division-by-zero.png.
TEST(RunTimeErrorTest, TheFormulasAndTheEntryStatementKeepTheirAddresses)
{
    struct Case {
        char const* input;
        char const* report;
    };
    for (auto const& [input, report] : {
             Case { " 1\r60000\r0\r", "Division by zero in module KLOW     at address F0B9:3128" },
             Case { " 1\r3E38\r.001\r", "Overflow in module KLOW     at address F0B9:3128" },
             Case { " 2\r0\r5\r", "Division by zero in module KLOW     at address F0B9:62F1" },
             Case { " 3\r0\r1\r", "Division by zero in module KLOW     at address F0B9:08B0" },
             Case { " 1\r5", "Input past end of file in module KLOW     at address F0B9:52F1" },
             Case { " 1\r5\r", "Input past end of file in module KLOW     at address F0B9:52F1" },
             Case { " ", "Input past end of file in module KLOW     at address F0B9:52F1" },
         }) {
        auto const result = run_redirected(input);
        EXPECT_EQ(result.exit_status, 1) << input;
        EXPECT_NE(result.standard_output.find(std::string("\r\n") + report + "\r\n"), std::string::npos)
            << input << "\n"
            << result.standard_output;
    }
}

TEST(RunTimeErrorTest, AKeyPressedBeforeTheClosingPromptWaitsIsDiscarded)
{
    // The first key arrives during the short pause before the prompt waits,
    // and is thrown away with the type-ahead; only the second, typed after
    // the pause, ends the run.
    auto const run
        = run_script(entries_script("1", "5", "0") + "snap report\nkey A\nwait 300\nsnap waiting\nkey B\nsnap never\n");
    ASSERT_TRUE(ended_with(run.result, 1));
    EXPECT_TRUE(run.has_picture("waiting")) << "the key pressed during the pause ended the prompt";
    EXPECT_FALSE(run.has_picture("never")) << "the key after the pause did not end the program";
}

TEST(BreakTest, CtrlBreakOrCtrlCDuringAnEntryIsReportedAfterTheTypingAndAsksForAKey)
{
    for (char const* combo : { "Ctrl+Break", "Ctrl+C" }) {
        SCOPED_TRACE(combo);
        auto const run = run_script(std::string("key Space\ntype 12\nkey ") + combo + "\nsnap break\nkey Space\n");
        ASSERT_TRUE(ended_with(run.result, 130));
        auto const picture = run.text("break");
        EXPECT_TRUE(shows_text(picture, 22, 25, "ENTER YOUR CHOICE : 12", 15));
        EXPECT_EQ(picture.text(22, 47, 8), "*Break* ");
        EXPECT_EQ(picture.text(23, 1, 32), "Hit any key to return to system ");
    }
}

TEST(BreakTest, WithRedirectedOutputTheBreakGoesToTheStreamAndNoPromptFollows)
{
    // The keys come from the script; the typed line is not yet accepted, so
    // only the prompt and the report reach the stream.
    BinaryRun run;
    run.key_script = "key Space\ntype 12\nkey Ctrl+Break\n";
    run.output = BinaryRun::Handle::pipe;
    auto const result = run_binary(run);
    ASSERT_TRUE(ended_with(result, 130));
    EXPECT_TRUE(result.standard_output.ends_with("ENTER YOUR CHOICE : *Break*")) << result.standard_output;
}

}
}
