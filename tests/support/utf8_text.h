#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zembriol::testing {

// UTF-8 for the tests' own reading of what the program shows, kept apart
// from the program's converters so that a fault there cannot hide itself.
// Decoding expects well-formed text and throws on a truncated sequence.
std::u32string decode_utf8(std::string_view text);
std::string encode_utf8(std::u32string_view text);
std::size_t utf8_length(std::string_view text);

}
