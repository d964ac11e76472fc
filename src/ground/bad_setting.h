#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace zembriol {

// A setting the user got wrong: the program does not start. main() writes
// what() as one line on standard error and ends with status().
class BadSetting : public std::runtime_error {
public:
    static constexpr int exit_status = 2;

    // "NAME is "VALUE"; it must be ACCEPTS", the value made safe to show.
    BadSetting(std::string_view name, std::string_view value, std::string_view accepts);
    // A message made elsewhere (it names the setting itself).
    explicit BadSetting(std::string const& message);

    int status() const { return exit_status; }
};

// A value as an error line may show it: control bytes and bytes that are
// not UTF-8 escaped (\n, \t, \xNN), backslashes and quotes escaped, and cut
// after `limit` characters with "..." so that one line stays one line.
std::string shown_value(std::string_view value, std::size_t limit = 80);

}
