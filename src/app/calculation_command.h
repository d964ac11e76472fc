#pragma once

#include <cstdio>
#include <optional>
#include <span>

#include "app/lab_settings.h"

namespace zembriol {

struct CommandStreams {
    std::FILE* in;
    std::FILE* out;
    std::FILE* err;
};

// The calculations without a display: `tensile LOAD AREA`, `elongation
// ORIGINAL FINAL`, `reduction ORIGINAL FINAL` and `batch [FILE|-]`, with
// their options. Nothing when the first operand of the arguments (those
// after the program's name) is none of these words; else the exit status.
std::optional<int> run_calculation_command(std::span<char const* const> arguments, CommandStreams streams);

// The one-shot calculation's exit statuses.
namespace one_shot_status {
inline constexpr int computed = 0;
inline constexpr int run_time_error = 1;
inline constexpr int bad_value = 2;
inline constexpr int write_failed = 74;
}

}
