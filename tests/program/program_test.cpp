/*
 * Runs start_program on an in-memory host and checks what a run leaves behind: the exit status,
 * the report and closing prompt, the display, the break flag and the keyboard hook. A test queues
 * keys where it needs them, passes in an application, then reads the host's records. The clock is
 * virtual and moves only inside waits, so now_time shows how long the prompt held the program.
 * Page rows are copied when the display is given back, so only a run that showed the graphics page
 * has rows to read; other runs are judged by standard output.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "program/program.h"
#include "program/report.h"
#include "recording_host.h"

namespace zembriol {
namespace {

using namespace std::chrono_literals;
using testing::FakeHost;
using testing::RecordingHost;

constexpr Keystroke key_a { 'a', 0x1E };

// The expected address is worked out from the error's own step, so the tests hold no literal
// digits and stay valid if the mapping from names to addresses changes.
std::string location_text(RunTimeError const& error) { return format_location(location_of(error.where())); }

// A calculator-like screen: the graphics page, one entry line on `row`,
// then the failing step.
Application failing_after_line(int row, RunTimeError const& error)
{
    // Both values are copied into the lambda: row is a parameter that is gone once this function
    // has returned, and the error may be a temporary.
    return [row, error](Machine& machine) {
        machine.console.set_screen_mode(12);
        machine.console.screen().locate(row, 1);
        // print_line leaves the cursor on the next row, where the report then goes: with row 14
        // the report is on 15, the prompt on 17 and the final cursor on 18.
        machine.console.print_line("AREA? 0");
        throw error;
    };
}

// A key that arrives after the closing prompt's pause.
void queue_late_key(FakeHost& fake)
{
    // The 400 ms count across waits: when a deadline comes first, FakeHost moves the clock to it
    // and shortens the step by the time used, so the key still arrives at 400 ms in all.
    fake.queue_step({ .time_before = 400ms, .raw_bytes = {}, .keystrokes = { key_a } });
}

class StartProgram : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the host starts with no steps, no rows and
    // the clock at 0. Tests that loop over cases make a run_host per pass, because restores,
    // output and time add up.
    RecordingHost host;
};

TEST_F(StartProgram, ReportBelowTheLastLineThenThePrompt)
{
    RunTimeError const error(error_code::division_by_zero, FailingStep("a test step"));
    queue_late_key(host.fake);

    EXPECT_EQ(start_program(host, failing_after_line(14, error)), 1);

    ASSERT_EQ(host.restores, 1);
    EXPECT_EQ(host.row(14), "AREA? 0");
    EXPECT_EQ(host.row(15), "Division by zero in module KLOW     at address " + location_text(error));
    EXPECT_EQ(host.row(16), "");
    EXPECT_EQ(host.row(17), "Hit any key to return to system");
    EXPECT_EQ(host.final_cursor, (TextCell { 18, 1 }));  // the prompt's closing line end
    EXPECT_EQ(host.fake.standard_output, "");
}

TEST_F(StartProgram, ADisplayThatFailsToOpenLeavesTheStartupDisplayForTheReport)
{
    // The host now throws before it remembers a page, so set_screen_mode fails inside the
    // application and no row is ever recorded.
    host.display_fails_to_open = true;
    queue_late_key(host.fake);
    int mode = 0;
    bool used = true;
    auto application = [&](Machine& machine) {
        try {
            machine.console.set_screen_mode(12);
        } catch (RunTimeError const&) {
            // The state is read inside the handler, while the machine still exists; the rethrow
            // then hands the same error on to start_program.
            mode = machine.console.mode();
            used = machine.console.display_used();
            throw;
        }
    };

    EXPECT_EQ(start_program(host, application), 1);

    EXPECT_EQ(mode, 3);
    EXPECT_FALSE(used);
    // Position 0 means that nothing was written ahead of the report's own opening line break.
    EXPECT_EQ(host.fake.standard_output.find("\r\nIllegal function call in module KLOW     at address "), 0u)
        << host.fake.standard_output;
    EXPECT_NE(host.fake.standard_output.find("\r\nHit any key to return to system"), std::string::npos);
    EXPECT_EQ(host.restores, 0);
}

TEST_F(StartProgram, UnknownCodeReportsUnprintableErrorWithTheLocation)
{
    // 77 has no text of its own, but the location must still follow. The screen line on row 3 puts
    // the report on 4 and the prompt on 6.
    RunTimeError const error(77, FailingStep("a test step"));
    queue_late_key(host.fake);

    EXPECT_EQ(start_program(host, failing_after_line(3, error)), 1);

    EXPECT_EQ(host.row(4), "Unprintable error in module KLOW     at address " + location_text(error));
    EXPECT_EQ(host.row(6), "Hit any key to return to system");
}

TEST_F(StartProgram, KeyDuringThePauseIsDiscardedAndThePromptStillWaits)
{
    // The first key arrives at 100 ms, inside the pause, and must not count as the answer. The
    // second comes 2000 ms after it, however many waits that takes, so the clock ends at 100 +
    // 2000 = 2100 ms.
    host.fake.queue_step({ .time_before = 100ms, .raw_bytes = {}, .keystrokes = { key_a } });
    host.fake.queue_step({ .time_before = 2000ms, .raw_bytes = {}, .keystrokes = { key_a } });

    EXPECT_EQ(
        start_program(host, failing_after_line(10, RunTimeError(error_code::overflow, FailingStep("a test step")))), 1);

    // The second key, not the first, ended the wait.
    EXPECT_EQ(host.fake.now_time, 2100ms);
    EXPECT_EQ(host.final_cursor, (TextCell { 14, 1 }));
    EXPECT_EQ(host.restores, 1);
}

TEST_F(StartProgram, EndedWhileThePromptWaitsStillGivesTheDisplayBack)
{
    // With no step queued, a wait with a deadline just moves the clock to it, and the prompt's
    // open-ended wait makes FakeHost throw ProgramExit(0). The status must still be the error's 1,
    // and the clean-up must still run.
    host.flags.break_checking = true;
    // No key will ever come: the host ends the program inside the prompt.
    EXPECT_EQ(
        start_program(host, failing_after_line(10, RunTimeError(error_code::overflow, FailingStep("a test step")))), 1);

    EXPECT_EQ(host.row(13), "Hit any key to return to system");
    EXPECT_EQ(host.restores, 1);
    EXPECT_FALSE(host.raw_key_hook_installed());
    EXPECT_TRUE(host.flags.break_checking);
    EXPECT_EQ(host.flushes_at_end, 1);
}

TEST_F(StartProgram, BreakRightAfterTheTypedTextThenThePromptOnTheNextRow)
{
    queue_late_key(host.fake);
    auto application = [](Machine& machine) {
        machine.console.set_screen_mode(12);
        machine.console.screen().locate(20, 1);
        machine.console.write_text("? 12");
        throw RunTimeError(error_code::break_report, FailingStep("a test step"));
    };

    // A break has its own status and no location. Its text continues the typed line on row 20, and
    // the prompt follows on row 21 without the blank row that an error report leaves.
    EXPECT_EQ(start_program(host, application), 130);

    EXPECT_EQ(host.row(20), "? 12*Break*");
    EXPECT_EQ(host.row(21), "Hit any key to return to system");
    EXPECT_EQ(host.restores, 1);
}

TEST_F(StartProgram, RedirectedHandlesGetTheReportAndNoPrompt)
{
    struct Case {
        bool input_is_console;
        bool output_is_console;
    };
    // The prompt needs both handles on the console, so each case redirects at least one. The
    // output handle alone decides where the report goes: standard output in the first two cases,
    // the page in the last.
    for (auto const c : { Case { true, false }, Case { false, false }, Case { false, true } }) {
        RecordingHost run_host;
        run_host.fake.set_standard_input("", c.input_is_console);
        run_host.fake.set_output_is_console(c.output_is_console);
        // A key is queued although no wait is expected: a prompt shown by mistake would take it
        // and move the clock off 0.
        queue_late_key(run_host.fake);
        RunTimeError const error(error_code::overflow, FailingStep("a test step"));

        EXPECT_EQ(start_program(run_host, failing_after_line(5, error)), 1);

        auto const report = "Overflow in module KLOW     at address " + location_text(error);
        if (c.output_is_console) {
            EXPECT_EQ(run_host.row(6), report);
            // The report is on row 6, so row 8 is where the prompt would have been.
            EXPECT_EQ(run_host.row(8), "");
        } else {
            EXPECT_NE(run_host.fake.standard_output.find("\r\n" + report + "\r\n"), std::string::npos)
                << run_host.fake.standard_output;
        }
        EXPECT_EQ(run_host.fake.standard_output.find("Hit any key"), std::string::npos);
        EXPECT_EQ(run_host.fake.now_time, 0ms) << "no pause, no wait for a key";
        EXPECT_EQ(run_host.restores, 1);
    }
}

TEST_F(StartProgram, BreakWithRedirectedOutputDiscardsTypeAheadAndDoesNotWait)
{
    host.fake.set_output_is_console(false);
    auto application = [this](Machine& machine) {
        machine.console.set_screen_mode(12);
        host.fake.queue_keystroke(key_a);  // typed ahead of the break
        throw RunTimeError(error_code::break_report, FailingStep("a test step"));
    };

    EXPECT_EQ(start_program(host, application), 130);

    // The whole text is compared, so a line end after the break text would fail as well.
    EXPECT_EQ(host.fake.standard_output, "*Break*");
    // The key went straight into the keyboard's queue without a wait, so an empty queue shows that
    // type-ahead is dropped even when no prompt is shown.
    EXPECT_FALSE(host.fake.peek_keystroke().has_value());
    EXPECT_EQ(host.fake.now_time, 0ms);
}

TEST_F(StartProgram, SameFailingStepSameReportEveryRun)
{
    // Each run builds its own host and its own FailingStep, so the address cannot depend on where
    // those objects happen to lie in memory.
    auto run_once = [] {
        RecordingHost run_host;
        run_host.fake.set_output_is_console(false);
        start_program(
            run_host, [](Machine&) { throw RunTimeError(error_code::division_by_zero, FailingStep("a test step")); });
        return run_host.fake.standard_output;
    };
    auto const first = run_once();
    // Checked first, so that two runs that both wrote nothing cannot pass as equal.
    EXPECT_NE(first.find("Division by zero in module KLOW     at address "), std::string::npos);
    EXPECT_EQ(run_once(), first);
}

TEST_F(StartProgram, NormalEndsShowNothingAndRestoreTheUsedDisplay)
{
    struct Case {
        char const* name;
        Application application;
        // Only a run that showed the graphics page has a display to give back, hence 0 for the
        // last case.
        int restores;
    };
    // clang-format off
    Case const cases[] = {
        { "main flow returns", [](Machine& machine) { machine.console.set_screen_mode(12); }, 1 },
        { "terminate_program", [](Machine& machine) {
             machine.console.set_screen_mode(12);
             // Ends the run from inside the application instead of returning; the outcome must be
             // the same.
             terminate_program(0);
         },
            1 },
        { "display never used", [](Machine&) {}, 0 },
    };
    // clang-format on
    for (auto const& c : cases) {
        RecordingHost run_host;
        // The key is ready at once, so a prompt shown by mistake would end and be counted in
        // waits.
        run_host.fake.queue_step({ .time_before = 0ms, .raw_bytes = {}, .keystrokes = { key_a } });
        EXPECT_EQ(start_program(run_host, c.application), 0) << c.name;
        EXPECT_EQ(run_host.restores, c.restores) << c.name;
        EXPECT_FALSE(run_host.raw_key_hook_installed()) << c.name;
        EXPECT_EQ(run_host.fake.waits, 0) << c.name << ": a normal end does not wait";
        EXPECT_EQ(run_host.fake.standard_output, "") << c.name;
    }
}

TEST_F(StartProgram, BreakCheckingAndKeyboardHookHeldOnlyDuringTheRun)
{
    // Covers the four pairs of flag on or off beforehand and normal or failing end. The flag must
    // come back as it was found, so one that was off must stay off rather than be switched on.
    for (bool const found : { true, false }) {
        for (bool const with_error : { false, true }) {
            RecordingHost run_host;
            if (!found)
                run_host.flags.break_checking = false;  // on unless set: the flag as a system starts
            queue_late_key(run_host.fake);
            // Both variables start at the value the run must not give, so an application that
            // never ran fails the checks.
            bool seen_during_run = true;
            bool hook_during_run = false;
            auto application = [&](Machine&) {
                seen_during_run = run_host.flags.break_checking;
                hook_during_run = run_host.raw_key_hook_installed();
                if (with_error)
                    throw RunTimeError(error_code::overflow, FailingStep("a test step"));
            };
            EXPECT_EQ(start_program(run_host, application), with_error ? 1 : 0);
            EXPECT_FALSE(seen_during_run);
            EXPECT_TRUE(hook_during_run);
            EXPECT_FALSE(run_host.raw_key_hook_installed());
            EXPECT_EQ(run_host.flags.break_checking, found) << found << with_error;
        }
    }
}

TEST_F(StartProgram, StartupRecordsTheDisplayAndTheRedirection)
{
    // Only the input is redirected, so mixing up the two handles would show.
    host.fake.set_standard_input("", false);
    bool input_redirected = false, output_redirected = true, used = true;
    TextCell cursor {};
    start_program(host, [&](Machine& machine) {
        input_redirected = machine.console.input_redirected();
        output_redirected = machine.console.output().output_redirected();
        used = machine.console.display_used();
        cursor = machine.console.screen().display_cursor();
    });
    EXPECT_TRUE(input_redirected);
    EXPECT_FALSE(output_redirected);
    EXPECT_FALSE(used);
    // No screen mode was set, so the cursor is still that of the startup display, { 5, 1 } in
    // FakeHost.
    EXPECT_EQ(cursor, host.fake.startup_display().cursor);
}

TEST_F(StartProgram, OldSystems)
{
    struct Case {
        // Major and minor are separate whole numbers: { 2, 9 } is older than { 2, 10 }, though 2.9
        // read as a decimal would look newer.
        SystemVersion version;
        bool runs;
        std::string output;
    };
    // clang-format off
    Case const cases[] = {
        { { 1, 25 }, false, "" },
        { { 1, 99 }, false, "" },
        { { 2, 0 }, false, "\r\nRequires DOS 2.10 or later\r\n" },
        { { 2, 9 }, false, "\r\nRequires DOS 2.10 or later\r\n" },
        { { 2, 10 }, true, "" },
        { { 3, 0 }, true, "" },
    };
    // clang-format on
    for (auto const& c : cases) {
        RecordingHost run_host;
        run_host.fake.set_version(c.version);
        // On beforehand, so the check below covers both a refused system, which must leave it
        // alone, and a run that must put it back.
        run_host.flags.break_checking = true;
        bool ran = false;
        EXPECT_EQ(start_program(run_host, [&](Machine&) { ran = true; }), c.runs ? 0 : 1);
        auto const label = std::to_string(c.version.major) + "." + std::to_string(c.version.minor);
        EXPECT_EQ(ran, c.runs) << label;
        EXPECT_EQ(run_host.fake.standard_output, c.output) << label;
        EXPECT_FALSE(run_host.fake.graphics_shown) << label;
        EXPECT_EQ(run_host.restores, 0) << label;
        EXPECT_EQ(run_host.fake.waits, 0) << label << ": no prompt";
        EXPECT_TRUE(run_host.flags.break_checking) << label;
    }
}

TEST_F(StartProgram, No87ChoosesEmulationAndEchoesItsValueFirst)
{
    struct Case {
        char const* value;
        // What must come before the first screen line: leading spaces go, trailing ones stay and a
        // line end is added, so "   spaced out " gives "spaced out " and CR LF.
        std::string echo;
    };
    // clang-format off
    Case const cases[] = {
        { "hello", "hello\r\n" },
        { "   spaced out ", "spaced out \r\n" },
        { "", "" },
        { "   ", "" },
    };
    // clang-format on
    for (auto const& c : cases) {
        RecordingHost run_host;
        run_host.fake.set_environment("NO87", c.value);
        run_host.fake.set_output_is_console(false);
        // Starts as hardware, so emulation can only have been set by the run.
        FloatingPointUnit unit = FloatingPointUnit::hardware;
        start_program(run_host, [&](Machine& machine) {
            unit = machine.float_unit;
            machine.console.set_screen_mode(12);
            machine.console.print_line("MENU");
        });
        EXPECT_EQ(unit, FloatingPointUnit::emulation) << '"' << c.value << '"';
        // The 4 is the length of MENU. For hello the echo takes 7 characters and the first 11 are
        // compared, so nothing may stand between echo and page text, while what follows MENU is
        // left open.
        EXPECT_EQ(run_host.fake.standard_output.substr(0, c.echo.size() + 4), c.echo + "MENU") << '"' << c.value << '"';
    }
}

TEST_F(StartProgram, No87EchoComesBeforeTheOldSystemMessage)
{
    host.fake.set_environment("NO87", "x");
    host.fake.set_version({ 2, 0 });
    EXPECT_EQ(start_program(host, [](Machine&) {}), 1);
    // The echo ends its own line and the message opens with a line break, hence two CR LF pairs in
    // a row.
    EXPECT_EQ(host.fake.standard_output, "x\r\n\r\nRequires DOS 2.10 or later\r\n");
}

TEST_F(StartProgram, WithoutNo87TheHardwareFormatIsUsedWhereItExists)
{
    FloatingPointUnit unit {};
    start_program(host, [&](Machine& machine) { unit = machine.float_unit; });
    // 64 mantissa digits mean that long double is the x87 extended format. Where it is no wider
    // than double (53 digits), as with MSVC, emulation is expected.
    auto const expected
        = std::numeric_limits<long double>::digits == 64 ? FloatingPointUnit::hardware : FloatingPointUnit::emulation;
    EXPECT_EQ(unit, expected);
}

TEST_F(StartProgram, AFaultOfTheProgramRestoresTheDisplayAndFails)
{
    host.flags.break_checking = true;
    ::testing::internal::CaptureStderr();
    int const status = start_program(host, [](Machine& machine) {
        machine.console.set_screen_mode(12);
        // This is not a RunTimeError, so its text is expected on standard error with status 70,
        // while the display and the break flag must come back as after any other end.
        throw std::logic_error("bad state");
    });
    auto const errors = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(status, 70);
    EXPECT_EQ(host.restores, 1);
    EXPECT_TRUE(host.flags.break_checking);
    EXPECT_NE(errors.find("bad state"), std::string::npos) << errors;
}

}
}
