#pragma once

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ground/environment.h"

namespace zembriol {

// What the arguments ask for. Options take the GNU forms: "--OPTION=VALUE" or
// "--OPTION VALUE" for a setting, "-h" and "-V" for --help and --version; an
// operand is any argument not starting with '-', and every one after "--".
// --help and --version stand alone: with any other argument they are
// refused, as an unknown option or an operand is.
struct CommandLine {
    enum class Action { run, help, version, refuse };
    Action action { Action::run };
    std::string refusal;  // with refuse: the message, one line without its end
    Settings settings;  // the values the options gave, in front of the environment
    std::vector<std::string> operands;
};

CommandLine parse_command_line(std::span<char const* const> arguments);

// The answer to --help, --version and a refused command line, on `out` or
// `err`. Nothing (the program runs) for a command line that runs it; else
// the exit status: 0 after an answer, 2 after a refusal, 1 when the answer
// could not be written.
std::optional<int> answer_command_line(CommandLine const& command, std::FILE* out, std::FILE* err);

std::string usage_text();
std::string version_text();

}
