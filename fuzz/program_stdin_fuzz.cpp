// The whole program in this process over the headless display, standard
// input and output redirected, standard input holding the fuzzer's bytes.
// The run must end with a status of a normal end, a run-time error report
// or a break; every page it shows must be a valid page; its output may hold
// only its own texts, the line ends as CR LF, and the bytes it read. The
// software arithmetic (NO87) must give the same run, byte for byte, after
// its own first line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_checks.h"
#include "program_run.h"

namespace {

using zembriol::fuzzing::require;

// Every byte the program's own texts hold: printable ASCII and the
// superscript two of the unit (code page 437).
bool is_text_byte(unsigned char byte) { return (byte >= 32 && byte < 127) || byte == 0xFD; }

void require_plain_transcript(std::string_view output, std::string_view input)
{
    bool typed[256] = {};
    for (unsigned char byte : input)
        typed[byte] = true;
    for (std::size_t i = 0; i < output.size(); ++i) {
        auto const byte = static_cast<unsigned char>(output[i]);
        if (byte == '\r')
            require(i + 1 < output.size() && output[i + 1] == '\n');
        else if (byte == '\n')
            require(i > 0 && output[i - 1] == '\r');
        else
            require(is_text_byte(byte) || typed[byte]);
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    zembriol::fuzzing::ProgramInput input;
    input.standard_input.assign(reinterpret_cast<char const*>(data), size);
    auto const hardware = zembriol::fuzzing::run_program(input);
    require(zembriol::fuzzing::is_end_status(hardware.status));
    require_plain_transcript(hardware.standard_output, input.standard_input);

    input.software_arithmetic = true;
    auto const software = zembriol::fuzzing::run_program(input);
    require(software.status == hardware.status);
    require(software.standard_output == "NO87\r\n" + hardware.standard_output);
    require((software.final_page == nullptr) == (hardware.final_page == nullptr));
    if (hardware.final_page)
        require(software.final_page->pixels == hardware.final_page->pixels);
    return 0;
}
