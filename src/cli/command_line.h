#pragma once

#include <cstdio>
#include <map>
#include <optional>
#include <span>
#include <string>

namespace zembriol {

// What the arguments ask for. Options count in order, as getopt takes
// them: the first of --help and --version answers, unless an unknown option
// comes before it; an operand (any argument not starting with '-', and
// every one after "--") is refused once the options are through.
struct CommandLine {
    enum class Action { run, help, version, refuse };
    Action action { Action::run };
    std::string refused;  // with refuse: the argument named in the message
    bool refused_option { false };
    // Settings given as options (--on-error=menu), by the variable each one
    // stands for (ZEMBRIOL_ON_ERROR); an option wins over its variable.
    std::map<std::string, std::string, std::less<>> settings;
};

CommandLine parse_command_line(std::span<char const* const> arguments);

// The answer to --help, --version and a refused argument, on `out` or
// `err`. Nothing (the program runs) when there are no arguments; else the
// exit status: 0 after an answer, 2 after a refusal, 1 when the answer
// could not be written.
std::optional<int> answer_command_line(CommandLine const& command, std::FILE* out, std::FILE* err);

std::string usage_text();
std::string version_line();

}
