#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zembriol {

// The UTF-8 form of one character, written into buffer.
std::string_view encode_utf8(char32_t c, std::array<char, 4>& buffer);

// Appends the UTF-8 form of one character to out.
void append_utf8(std::string& out, char32_t c);

// The length of a UTF-8 sequence from its lead byte; 0 for a byte that
// cannot lead one.
int utf8_sequence_length(unsigned char lead);

// The character whose UTF-8 sequence starts `text` (its length is
// utf8_sequence_length of the first byte); nullopt when that sequence is
// cut short or malformed, overlong, a surrogate or past U+10FFFF.
std::optional<char32_t> decode_utf8_character(std::string_view text);

// The characters of a UTF-8 text; a malformed sequence counts as U+FFFD.
std::vector<char32_t> decode_utf8(std::string_view text);

// The code page 437 code of a character of its upper half (128-255), the
// part that is not ASCII and holds no pictured control code.
std::optional<std::uint8_t> cp437_upper_code(char32_t character);

// A code page 437 byte as Unix tools write text: ASCII and the control
// codes as they are, the upper half as its character in UTF-8.
void append_cp437_as_utf8(std::string& out, std::uint8_t code);

}
