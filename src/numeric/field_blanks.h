#pragma once

#include <cstddef>
#include <string_view>

namespace zembriol {

// The blanks of a typed field: space, and tab and line feed, which the line
// editor never puts into a line but a redirected input may.
constexpr bool is_field_blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// The index of the first non-blank character at or after `index`, or the
// end of the line.
constexpr std::size_t skip_field_blanks(std::string_view line, std::size_t index)
{
    while (index < line.size() && is_field_blank(line[index]))
        ++index;
    return index;
}

}
