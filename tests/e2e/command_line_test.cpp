// The command line of the built program: --help and --version answer on
// standard output when they stand alone, a refused line is one line on
// standard error with status 2 before the program starts, and no argument
// at all starts it as always.
#include "e2e_support.h"
#include "expected_picture.h"

#include <algorithm>

namespace zembriol::testing {
namespace {

// Starts the built program with given arguments and checks what it prints and how it exits.
// run_with() collects the output with nothing to read on input, and expect_refused() builds on it
// for the tables of lines that must be turned down. Two tests go round it: one uses a shell to
// point standard output at a full device, the other uses run_script() to see that the title screen
// still comes up.
BinaryResult run_with(std::vector<std::string> arguments)
{
    BinaryRun run;
    run.arguments = std::move(arguments);
    // Redirected, a program that started would write its title to standard output.
    run.input = BinaryRun::Handle::null;
    run.output = BinaryRun::Handle::pipe;
    return run_binary(run);
}

// The brackets keep empty arguments visible in a failure message: a single empty one prints as []
// and not as nothing.
std::string joined(std::vector<std::string> const& arguments)
{
    std::string text;
    for (auto const& argument : arguments)
        text += "[" + argument + "]";
    return text;
}

TEST(CommandLineTest, HelpTellsWhatItComputesTheDisplaysEverySettingAndTheManual)
{
    auto const result = run_with({ "--help" });
    EXPECT_TRUE(ended_normally(result));
    auto const& help = result.standard_output;
    EXPECT_TRUE(help.starts_with("Usage: zembriol")) << help;
    // Looks only for each topic's presence, not its place or wording, and goes on after a miss, so
    // one run lists all that are absent.
    for (auto const* topic : { "tensile strength", "elongation", "reduction of area", "window", "terminal", "headless",
             "ZEMBRIOL_DISPLAY", "ZEMBRIOL_KEYS", "ZEMBRIOL_SNAPSHOTS", "ZEMBRIOL_PRINTER", "ZEMBRIOL_LOG",
             "ZEMBRIOL_UNITS", "ZEMBRIOL_TEXT", "ZEMBRIOL_CONSOLE", "ZEMBRIOL_SCALE", "ZEMBRIOL_DECIMAL",
             "ZEMBRIOL_ON_ERROR", "--display=", "--keys=", "--snapshots=", "--printer=", "--log=", "--units=",
             "--text=", "--console=", "--scale=", "--decimal=", "--on-error=", "-h, --help", "-V, --version",
             "COLORTERM", "NO87", "Exit status", "130", "MIT", "man zembriol", "zembriol tensile",
             "zembriol elongation", "zembriol reduction", "zembriol batch", "--exact" })
        EXPECT_NE(help.find(topic), std::string::npos) << "no " << topic;
}

TEST(CommandLineTest, VersionNamesTheVersionAndTheLicence)
{
    for (char const* option : { "--version", "-V" }) {
        auto const result = run_with({ option });
        EXPECT_TRUE(ended_normally(result));
        // ZEMBRIOL_VERSION has to be a string literal, as it is joined to its neighbours at
        // compile time. The newline after it rules out a longer version that merely starts the
        // same.
        EXPECT_TRUE(result.standard_output.starts_with("zembriol " ZEMBRIOL_VERSION "\n")) << result.standard_output;
        EXPECT_NE(result.standard_output.find("License: MIT"), std::string::npos) << result.standard_output;
    }
    EXPECT_EQ(run_with({ "-h" }).standard_output, run_with({ "--help" }).standard_output);
}

// A refusal: status 2, nothing on standard output, one line on standard
// error that names what was wrong and points to --help.
void expect_refused(std::vector<std::string> const& arguments, std::string const& named)
{
    auto const result = run_with(arguments);
    EXPECT_EQ(result.exit_status, 2) << joined(arguments);
    EXPECT_EQ(result.standard_output, "") << joined(arguments);
    auto const& error = result.standard_error;
    // One newline in all, together with the check that the text ends in one, means exactly one
    // complete line.
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    EXPECT_TRUE(error.ends_with("\n")) << error;
    EXPECT_NE(error.find(named), std::string::npos) << joined(arguments) << " " << error;
    EXPECT_NE(error.find("--help"), std::string::npos) << error;
}

TEST(CommandLineTest, AnAnswerStandsAloneOrTheWholeLineIsRefused)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string named;
    };
    // The answer option is named even when the surplus argument comes first, as in "extra --help",
    // and by its long form when given as -h. An unknown option takes precedence over it, so
    // "--help --bogus" names '--bogus'.
    for (auto const& [arguments, named] : std::vector<Case> {
             { { "--help", "extra" }, "'--help'" },
             { { "--version", "--help" }, "'--version'" },
             { { "-h", "-V" }, "'--help'" },
             { { "--help", "--units=si" }, "'--help'" },
             { { "--help", "--" }, "'--help'" },
             { { "--help", "--bogus" }, "'--bogus'" },
             { { "extra", "--help" }, "'--help'" },
         })
        expect_refused(arguments, named);
}

TEST(CommandLineTest, AnyOtherArgumentIsOneLineNamingItAndStatus2BeforeAnythingStarts)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string named;
    };
    // After "--" even --help is an ordinary argument and is refused as one. The last case holds a
    // line break and an escape byte: both must come back as \x0A and \x1B, or the message would
    // break into two lines and send a control sequence to the terminal.
    for (auto const& [arguments, named] : std::vector<Case> {
             { { "-x" }, "'-x'" },
             { { "-hV" }, "'-hV'" },
             { { "--hel" }, "'--hel'" },
             { { "--help=all" }, "'--help=all'" },
             { { "--bogus", "--help" }, "'--bogus'" },
             { { "results.txt" }, "'results.txt'" },
             { { "--units=si", "results.txt" }, "'results.txt'" },
             { { "-" }, "'-'" },
             { { "" }, "''" },
             { { "--", "--help" }, "'--help'" },
             { { "--log" }, "'--log' needs a value" },
             { { "two\nlines\x1B[2J" }, "'two\\x0Alines\\x1B[2J'" },
         })
        expect_refused(arguments, named);
}

TEST(CommandLineTest, AnAnswerThatCannotBeWrittenIsAFailure)
{
    BinaryRun run;
    run.binary = "/bin/sh";
    // The shell takes the argument after the command text as $0, so the program's path needs no
    // quoting inside it. exec puts the program in the shell's place, which makes the status its
    // own, and every write to /dev/full fails for lack of space.
    run.arguments = { "-c", "exec \"$0\" --help > /dev/full", ZEMBRIOL_BINARY };
    auto const result = run_binary(run);
    // Status 1 and not 2: the command line was right, only the writing failed.
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_NE(result.standard_error.find("cannot write"), std::string::npos) << result.standard_error;
}

TEST(CommandLineTest, NoArgumentStillShowsTheTitleScreenOfTheReadmePictureExactly)
{
    auto const run = run_script("snap title\n");
    // Stops here if the run failed, before the snapshot is looked up.
    ASSERT_TRUE(ended_normally(run.result));
    auto const shown = run.page("title");
    EXPECT_TRUE(matches_expected_picture(shown, ZEMBRIOL_SOURCE_DIR "/docs/pictures/title.png"));
}

}
}
