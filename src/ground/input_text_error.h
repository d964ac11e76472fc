#pragma once

#include <stdexcept>
#include <string>

namespace zembriol {

// Redirected standard input that cannot be read as the text it was said to
// be (a character code page 437 lacks, a malformed UTF-8 sequence): the
// program ends with this message rather than read something else.
class InputTextError : public std::runtime_error {
public:
    // The status of such an end (EX_DATAERR: the input data was wrong).
    static constexpr int exit_status = 65;

    explicit InputTextError(std::string const& message)
        : std::runtime_error(message)
    {
    }
};

}
