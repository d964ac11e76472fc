// Output that cannot be written, under the built program: a full disk
// behind standard output or the printer file is reported once the display
// is given back (status 74), and a closed pipe ends the program quietly,
// as it ends a Unix filter.
#include "e2e_support.h"
#include "shell_run.h"

namespace zembriol::testing {
namespace {

TEST(OutputFaultRun, AFullDiskBehindStandardOutputIsReported)
{
    ScratchDirectory directory;
    auto const result = run_shell(directory.path(), R"sh(
printf ' 1\r60000\r2\r  X\r ' | z > /dev/full; echo "status: $?"
)sh");
    EXPECT_EQ(result.output, "zembriol: standard output could not be written (No space left on device)\nstatus: 74\n");
}

TEST(OutputFaultRun, AClosedPipeEndsTheProgramQuietly)
{
    ScratchDirectory directory;
    auto const result = run_shell(directory.path(), R"sh(
session=' '; for k in $(seq 2000); do session="${session}1\r$k\r1\r  "; done
printf "${session}X\r" | z 2> errors | head -c 10 > /dev/null; echo "status: ${PIPESTATUS[1]}"
wc -c < errors
)sh");
    EXPECT_EQ(result.output, "status: 141\n0\n");
}

TEST(OutputFaultRun, AFullDiskBehindThePrinterFileIsReported)
{
    BinaryRun run;
    run.environment["ZEMBRIOL_PRINTER"] = "/dev/full";
    run.key_script = "key Space\nkey Ctrl+PrtSc\ntype 1\nkey Enter\n";
    run.signal_when_waiting = SIGTERM;
    auto const result = run_binary(run);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_status, 1);  // the echo's run-time error: "Device I/O error"
    EXPECT_EQ(result.standard_error,
        "zembriol: the printer file \"/dev/full\" could not be written (No space left on device)\n");
}

}
}
