// A termination signal while the built program waits for input ends it
// through its exit sequence (the final pictures written, the output written
// so far all delivered), and then by that signal.
#include "e2e_support.h"

#include <csignal>

#include "shell_run.h"

namespace zembriol::testing {
namespace {

BinaryRun waiting_at_the_second_entry(BinaryRun::Handle output)
{
    BinaryRun run;
    run.input = BinaryRun::Handle::pipe;
    run.keep_input_open = true;  // the program waits for the rest of the line
    run.standard_input = " 1\r60000\r";
    run.output = output;
    run.signal_when_waiting = SIGTERM;
    return run;
}

TEST(TerminationSignalTest, EndsAWaitingRunWithItsPageInTheFinalPicture)
{
    auto const result = run_binary(waiting_at_the_second_entry(BinaryRun::Handle::terminal));
    ASSERT_TRUE(ended_with(result, 128 + SIGTERM));
    auto const text = result.read_text_picture("final");
    ASSERT_TRUE(text);
    auto const picture = parse_text_picture(*text);
    EXPECT_TRUE(shows_text(picture, 10, 62, "? 60000", 15));
    EXPECT_TRUE(shows_text(picture, 14, 20, "Enter the Total Surface Area of Specimen:", 11));
    EXPECT_TRUE(shows_text(picture, 14, 61, "?", 15));
    EXPECT_TRUE(std::filesystem::exists(result.picture_path("final", ".png")));
}

TEST(TerminationSignalTest, DeliversTheRedirectedOutputWrittenBeforeTheWait)
{
    auto const result = run_binary(waiting_at_the_second_entry(BinaryRun::Handle::pipe));
    ASSERT_TRUE(ended_with(result, 128 + SIGTERM));
    EXPECT_TRUE(result.standard_output.ends_with("? 60000\r\nEnter the Total Surface Area of Specimen:\r\n? "))
        << result.standard_output;
    EXPECT_TRUE(result.read_text_picture("final"));
}

// A signal the caller ignored (nohup, `trap ''` in a script) stays ignored:
// the program goes on, and ends normally when its input ends.
TEST(TerminationSignalTest, SignalsIgnoredAtStartStayIgnored)
{
    struct Case {
        char const* how;
        char const* start;  // the program in place of a subshell, reading the FIFO `in`
    };
    Case const cases[] = {
        { "trap",
            "trap '' INT TERM HUP; exec env -i ZEMBRIOL_DISPLAY=headless \"$ZEMBRIOL_UNDER_TEST\" < in > /dev/null" },
        { "nohup", "exec nohup env -i ZEMBRIOL_DISPLAY=headless \"$ZEMBRIOL_UNDER_TEST\" < in > /dev/null 2>&1" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.how);
        ScratchDirectory directory;
        auto const signals = std::string(c.how) == "nohup" ? "HUP" : "INT TERM HUP";
        std::string script = "mkfifo in\n( " + std::string(c.start) + " ) & program=$!\n";
        script += "exec 3> in\nprintf ' 1\\r6' >&3; sleep 0.3\n";
        script += "for s in " + std::string(signals) + "; do kill -$s $program; done\nsleep 0.3\n";
        script += "printf '0000\\r2\\r  X\\r' >&3; exec 3>&-\nwait $program; echo \"status: $?\"\n";
        auto const result = run_shell(directory.path(), script);
        EXPECT_EQ(result.output, "status: 0\n");
    }
}

}
}
