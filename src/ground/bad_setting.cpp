/*
 * Builds the text of a setting error, walking the user's value from front to back and copying or
 * escaping one character at a time, so that no raw control byte or malformed UTF-8 from it reaches
 * the message.
 */
#include "ground/bad_setting.h"

#include <cstdint>

#include "ground/utf8.h"

namespace zembriol {

namespace {

void append_escaped_byte(std::string& out, std::uint8_t byte)
{
    constexpr std::string_view digits = "0123456789abcdef";
    out += "\\x";
    out += digits[byte >> 4];
    out += digits[byte & 0xF];
}

// The length of the UTF-8 sequence at the start of `text` when it is a
// well-formed character that shows (not a C1 control), else 0.
std::size_t showable_sequence(std::string_view text)
{
    auto const length = utf8_sequence_length(static_cast<std::uint8_t>(text[0]));
    auto const character = decode_utf8_character(text);
    // A C1 control such as the bytes C2 85 decodes to U+0085, below 0xA0, so the result is 0 and
    // the caller escapes it as \xc2\x85.
    if (length < 2 || !character || *character < 0xA0)
        return 0;
    return static_cast<std::size_t>(length);
}

}

std::string shown_value(std::string_view value, std::size_t limit)
{
    std::string out;
    std::size_t characters = 0;
    while (!value.empty()) {
        // Tested only while input remains, so a value of exactly `limit` characters gets no dots.
        // An escape counts as one character: 80 bytes of 0x01 give 320 characters of output.
        if (characters == limit) {
            out += "...";
            break;
        }
        ++characters;
        auto const byte = static_cast<std::uint8_t>(value[0]);
        // A malformed byte is taken alone, so decoding resumes at the very next byte.
        std::size_t taken = 1;
        if (byte == '\\' || byte == '"') {
            out += '\\';
            out += static_cast<char>(byte);
        } else if (byte == '\n')
            out += "\\n";
        else if (byte == '\t')
            out += "\\t";
        else if (byte >= 0x20 && byte < 0x7F)
            out += static_cast<char>(byte);
        else if (auto const length = byte >= 0x80 ? showable_sequence(value) : 0; length > 0) {
            out.append(value.substr(0, length));
            taken = length;
        } else
            append_escaped_byte(out, byte);
        value.remove_prefix(taken);
    }
    return out;
}

BadSetting::BadSetting(std::string_view name, std::string_view value, std::string_view accepts)
    : std::runtime_error(std::string(name) + " is \"" + shown_value(value) + "\"; it must be " + std::string(accepts))
{
}

BadSetting::BadSetting(std::string const& message)
    : std::runtime_error(message)
{
}

}
