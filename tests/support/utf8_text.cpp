/*
 * Converts between UTF-8 and code points with plain bit arithmetic. `utf8_length` counts code
 * points, not bytes or screen columns, and throws where `decode_utf8` does.
 */
#include "utf8_text.h"

#include <stdexcept>

namespace zembriol::testing {

std::u32string decode_utf8(std::string_view text)
{
    std::u32string decoded;
    for (std::size_t i = 0; i < text.size();) {
        auto const lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes follow, and the mask below keeps its payload bits.
        // For C3 A9, one byte follows, C3 & 1F is 3, and 3 << 6 | 29 gives E9.
        int const extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        if (i + static_cast<std::size_t>(extra) >= text.size() && extra > 0)
            throw std::runtime_error("truncated UTF-8");
        for (int k = 1; k <= extra; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        decoded += code;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return decoded;
}

std::string encode_utf8(std::u32string_view text)
{
    std::string encoded;
    for (char32_t code : text) {
        if (code < 0x80) {
            encoded += static_cast<char>(code);
        } else if (code < 0x800) {
            encoded += static_cast<char>(0xC0 | (code >> 6));
            encoded += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            // Splits the code into 4, 6 and 6 bits: U+2580 becomes E2 96 80.
            encoded += static_cast<char>(0xE0 | (code >> 12));
            encoded += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            encoded += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            encoded += static_cast<char>(0xF0 | (code >> 18));
            encoded += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            encoded += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            encoded += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return encoded;
}

std::size_t utf8_length(std::string_view text) { return decode_utf8(text).size(); }

}
