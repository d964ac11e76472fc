// Arbitrary typed lines through both field parsers, from every start index:
// no crash, no hang, no sanitizer report, a separator inside the line, and
// no failure but Overflow or Type mismatch.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_checks.h"
#include "ground/run_time_error.h"
#include "numeric/number_field.h"
#include "numeric/text_field.h"

namespace {

using zembriol::fuzzing::require;

void parse_from(std::string_view line, std::size_t start)
{
    zembriol::TextField const text = zembriol::parse_text_field(line, start);
    require(text.separator <= line.size() && text.text.size() <= line.size());

    try {
        zembriol::NumberField const number = zembriol::parse_number_field(line, start);
        require(number.separator <= line.size() && number.separator >= start);
        require(std::isfinite(number.value));
    } catch (zembriol::RunTimeError const& error) {
        require(error.code() == zembriol::error_code::overflow || error.code() == zembriol::error_code::type_mismatch);
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string_view const line(reinterpret_cast<char const*>(data), size);
    for (std::size_t start = 0; start <= size; ++start)
        parse_from(line, start);
    return 0;
}
