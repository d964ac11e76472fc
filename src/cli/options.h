#pragma once

#include <span>
#include <string_view>

namespace zembriol {

// One option of the command line. A setting's option gives the value of its
// environment variable, in front of the environment, so that an option and
// its variable mean one thing and every layer reads it as before.
struct OptionSpec {
    enum class Kind { help, version, setting };
    Kind kind;
    std::string_view name;  // the long name, without "--"
    char short_name;  // '\0': none
    std::string_view variable;  // with setting: the variable it gives
    std::string_view value;  // with setting: what --help calls its value
    std::string_view meaning;  // --help's text; lines after the first are indented by it
};

// Every option, in the order --help lists them.
std::span<OptionSpec const> option_table();

}
