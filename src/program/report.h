#pragma once

#include "ground/failing_step.h"
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/keyboard.h"
#include "ground/run_time_error.h"

namespace zembriol {

// Where a report says the failing step stands, written SSSS:OOOO.
struct CodeLocation {
    std::uint16_t segment { 0 };
    std::uint16_t offset { 0 };
    bool operator==(CodeLocation const&) const = default;
};

// The location of a failing step: the segment from the module's name, the
// offset from the step's name as well, so that it is the same for the same
// step in every build and through every edit that does not rename it.
CodeLocation location_of(FailingStep where);

// Four uppercase hexadecimal digits each, segment first: "1A2B:03FC".
std::string format_location(CodeLocation location);

// The bytes of one report: CR LF, the message of the code and, for codes
// below 9800h, " in module KLOW     at address " with the location; CR LF.
std::string report_text(std::uint16_t code, CodeLocation location);

// The run-time reports and the closing prompt, and `current_error`, the
// code of the last report (0 while none was made).
class ErrorReporter {
public:
    ErrorReporter(Host& host, Console& console, Keyboard& keyboard);

    // Writes the report of the error at the display cursor and records its
    // code. The caller then ends the program.
    void report_run_time_error(RunTimeError const& error);
    // Discards the type-ahead and writes "*Break*" at the display cursor.
    void report_break();
    // The closing prompt; nothing when input or output is redirected.
    void return_to_system_prompt();
    // The same prompt for a run that goes back to the menu after the report.
    void return_to_menu_prompt();

    std::uint16_t current_error() const { return m_current_error; }
    // Whether the exit sequence runs the closing prompt: after a numbered
    // error or a break, not after a start-up failure.
    bool prompt_due() const;

private:
    void prompt_for_key(std::string_view text);

    Host& m_host;
    Console& m_console;
    Keyboard& m_keyboard;
    std::uint16_t m_current_error { 0 };
};

}
