#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zembriol {

// The value of the process's environment variable `name`; nullopt when it
// is not set.
std::optional<std::string> environment_variable(std::string_view name);

// The settings a run reads: the values the command line gave, in front of
// the process's environment. Every layer asks for a setting by its
// variable's name, so an option and its variable have one meaning and the
// option wins.
class Settings {
public:
    // `value` for the variable `name`, given by the option `given_as`.
    void give(std::string const& name, std::string value, std::string given_as);

    std::optional<std::string> value(std::string_view name) const;
    std::optional<std::string> operator()(std::string_view name) const { return value(name); }

    // How a message names the setting: the option that gave its value, else
    // the variable.
    std::string name_of(std::string_view name) const;

private:
    struct Given {
        std::string value;
        std::string given_as;
    };
    std::map<std::string, Given, std::less<>> m_given;
};

// A setting's value as the program compares it: ASCII letters in lower
// case, so that "SI" and "si" mean one thing.
std::string lower_case(std::string_view value);

}
