// The whole program in this process over the headless display, both
// standard handles the console, fed key presses and releases of any keys in
// any order, in lines of any length and with waits between them. The run
// must end with a status of a normal end, a run-time error report or a
// break; every page it shows must be a valid page; nothing may go to
// standard output; and the software arithmetic (NO87) must end on the same
// page.
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "fuzz_checks.h"
#include "program_run.h"

namespace {

using zembriol::KeyAction;
using zembriol::KeyScript;
using zembriol::KeyScriptLine;
using zembriol::PcKey;
using zembriol::fuzzing::require;

constexpr int key_count = static_cast<int>(PcKey::RAlt) + 1;

// One byte an event: its low seven bits a key (the values past the last
// key end the line, or, from 120 on, wait for the next byte times 8 ms),
// its top bit a release.
KeyScript script_of(std::uint8_t const* data, std::size_t size)
{
    KeyScript script;
    KeyScriptLine line;
    auto end_line = [&] {
        if (!line.actions.empty())
            script.push_back(line);
        line.actions.clear();
    };
    for (std::size_t i = 0; i < size; ++i) {
        int const code = data[i] & 0x7F;
        if (code < key_count) {
            auto const kind = (data[i] & 0x80) ? KeyAction::Kind::release : KeyAction::Kind::press;
            line.actions.push_back({ kind, static_cast<PcKey>(code) });
        } else if (code >= 120 && i + 1 < size) {
            end_line();
            KeyScriptLine wait;
            wait.kind = KeyScriptLine::Kind::wait;
            wait.delay = std::chrono::milliseconds { 8 * data[++i] };
            script.push_back(wait);
        } else {
            end_line();
        }
    }
    end_line();
    return script;
}

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    zembriol::fuzzing::ProgramInput input;
    input.redirected = false;
    input.keys = script_of(data, size);
    auto const hardware = zembriol::fuzzing::run_program(input);
    require(zembriol::fuzzing::is_end_status(hardware.status));
    require(hardware.standard_output.empty());
    require(hardware.final_page != nullptr);

    input.software_arithmetic = true;
    auto const software = zembriol::fuzzing::run_program(input);
    require(software.status == hardware.status);
    require(software.standard_output == "NO87\r\n");
    require(software.final_page != nullptr && software.final_page->pixels == hardware.final_page->pixels);
    return 0;
}
