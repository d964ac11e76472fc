// The host layer as the built program uses it: the display choice, a bad
// setting, and the end by a signal.
#include <csignal>

#include <gtest/gtest.h>

#include "support/run_binary.h"

namespace zembriol::testing {
namespace {

TEST(ProgramEndTest, ABadKeyScriptLineStopsTheProgramBeforeItStarts)
{
    BinaryRun run;
    // The first line is a good one, so the report has to count lines and name the second.
    run.key_script = "key Enter\nkey Ctrl+Nothing\n";
    auto const result = run_binary(run);
    EXPECT_EQ(result.exit_status, 2);
    EXPECT_NE(result.standard_error.find("keys.txt:2: unknown key name \"Nothing\""), std::string::npos)
        << result.standard_error;
    // No final picture exists because the script is refused before the run starts; a run that ends
    // normally leaves one.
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

TEST(ProgramEndTest, AUsedUpScriptEndsTheRunNormallyWithItsPictures)
{
    BinaryRun run;
    // The script takes a picture and gives no key. When it is used up the program ends by itself,
    // so no signal is needed.
    run.key_script = "snap first\n";
    auto const result = run_binary(run);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.standard_error, "");
    auto const first = result.read_text_picture("first");
    auto const final_picture = result.read_text_picture("final");
    ASSERT_TRUE(first);
    ASSERT_TRUE(final_picture);
    EXPECT_NE(first->find("bells: "), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(result.picture_path("final", ".png")));
}

TEST(ProgramEndTest, APipelineGetsTheHeadlessDisplayWithoutBeingAsked)
{
    BinaryRun run;
    // With the variable gone the program must choose for itself, and pipes on both sides lead it
    // to the headless display, which the final picture proves.
    run.environment.erase("ZEMBRIOL_DISPLAY");
    run.input = BinaryRun::Handle::pipe;  // empty: the input ends at once
    run.output = BinaryRun::Handle::pipe;
    auto const result = run_binary(run);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.standard_error, "");  // no display was tried and given up
    EXPECT_TRUE(result.read_text_picture("final"));
}

TEST(ProgramEndTest, ATerminationSignalEndsTheRunAsItsNormalEndDoes)
{
    for (int signal_number : { SIGTERM, SIGINT, SIGHUP }) {
        BinaryRun run;
        run.input = BinaryRun::Handle::pipe;  // open and silent: the program waits for it
        // An input that ended would end the run by itself, as in the test above, and the signal
        // would prove nothing.
        run.keep_input_open = true;
        run.output = BinaryRun::Handle::pipe;
        run.signal_when_waiting = signal_number;
        auto const result = run_binary(run);
        EXPECT_FALSE(result.timed_out) << signal_number;
        // The status is 0, not 128 plus the signal's number: this run treats the signal as its
        // normal end and still writes its last picture.
        EXPECT_EQ(result.exit_status, 0) << signal_number;
        EXPECT_TRUE(result.read_text_picture("final")) << signal_number;
    }
}

}
}
