#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zembriol {

// A text field taken from a typed line: its text and the index of the
// separator after it (a comma, another character after a quoted text, or
// the end of the line).
struct TextField {
    std::string text;
    std::size_t separator { 0 };
};
TextField parse_text_field(std::string_view line, std::size_t start);

}
