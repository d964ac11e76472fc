// Start-up of the built program never waits for good or aborts on what a
// setting names: FIFOs with no other end, a key script without end, a
// snapshot path that cannot be a directory.
#include "e2e_support.h"
#include "shell_run.h"

#include <cstdlib>
#include <thread>

namespace zembriol::testing {
namespace {

TEST(StartUpRun, WhatCannotBeUsedNowIsRefusedAtOnceWithOneLine)
{
    struct Case {
        char const* settings;  // before `z`, in the shell
        char const* said;  // on standard error, after "zembriol: "
    };
    Case const cases[] = {
        { "ZEMBRIOL_KEYS=fifo", "ZEMBRIOL_KEYS: fifo: cannot read the key script: a pipe nothing writes to" },
        { "ZEMBRIOL_KEYS=big",
            "ZEMBRIOL_KEYS: big: cannot read the key script: longer than 1024 KiB, the most a key script may hold" },
        { "ZEMBRIOL_PRINTER=fifo",
            "ZEMBRIOL_PRINTER is \"fifo\", which cannot be opened for appending (a pipe nothing reads yet); it must be "
            "a file the program may write" },
        { "ZEMBRIOL_SNAPSHOTS=file/sub",
            "ZEMBRIOL_SNAPSHOTS is \"file/sub\"; it must be a directory the pictures can be written to (Not a "
            "directory)" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.settings);
        ScratchDirectory directory;
        auto const result = run_shell(directory.path(),
            std::string("mkfifo fifo; touch file; head -c 1100000 /dev/zero > big\n")
                + "timeout 10 env -i ZEMBRIOL_DISPLAY=headless " + c.settings
                + " \"$ZEMBRIOL_UNDER_TEST\" < /dev/null > /dev/null; echo \"status: $?\"\n");
        EXPECT_EQ(result.output, std::string("zembriol: ") + c.said + "\nstatus: 2\n");
    }
}

TEST(StartUpRun, PipesWithTheirOtherEndWork)
{
    ScratchDirectory directory;
    auto const result = run_shell(directory.path(), R"sh(
z ZEMBRIOL_KEYS=<(printf 'key Space\n') < /dev/null > /dev/null; echo "keys: $?"
)sh");
    EXPECT_EQ(result.output, "keys: 0\n");

    // The printer echo through a FIFO that a reader holds from before the start.
    auto const fifo = directory / "printer";
    auto const printed = directory / "printed";
    ASSERT_EQ(
        std::system(
            ("mkfifo '" + fifo.string() + "' && (cat '" + fifo.string() + "' > '" + printed.string() + "' &)").c_str()),
        0);
    BinaryRun run;
    run.environment["ZEMBRIOL_PRINTER"] = fifo.string();
    run.key_script = "key Space\nkey Ctrl+PrtSc\ntype 1\nkey Enter\n";
    EXPECT_TRUE(ended_normally(run_binary(run)));  // at the end of the key script
    // The reader ends when the program closes its end.
    for (int tries = 0; tries < 100 && file_text(printed).find('1') == std::string::npos; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(file_text(printed).starts_with("1")) << file_text(printed);
}

}
}
