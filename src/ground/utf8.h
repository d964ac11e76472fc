#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zembriol {

// The UTF-8 form of one character, written into buffer.
std::string_view encode_utf8(char32_t c, std::array<char, 4>& buffer);

// Appends the UTF-8 form of one character to out.
void append_utf8(std::string& out, char32_t c);

}
