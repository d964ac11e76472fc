#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace zembriol {

// The characters of a UTF-8 text (as a display's text input gives it);
// a malformed sequence counts as U+FFFD.
std::vector<char32_t> decode_utf8(std::string_view text);

// The code page 437 code of a typed character: a printable one only, so a
// typed symbol never becomes a control code (U+2665 is not Ctrl+C).
std::optional<std::uint8_t> typed_cp437(char32_t character);

}
