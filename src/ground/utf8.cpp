/*
 * Converts between UTF-8, code points and code page 437. Decoding takes the length from the lead
 * byte, gathers the continuation bits and then checks the resulting value; decode_utf8 repeats
 * this over a whole text and replaces what fails. Encoding picks the sequence length from the size
 * of the value.
 */
#include "ground/utf8.h"

#include "ground/cp437.h"

namespace zembriol {

namespace {

constexpr char32_t replacement = 0xFFFD;

}

// 0x80 to 0xBF are continuation bytes, 0xC0 and 0xC1 could only start overlong forms, and leads
// above 0xF4 would pass U+10FFFF, so all of these give 0.
int utf8_sequence_length(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

std::optional<char32_t> decode_utf8_character(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    auto const lead = static_cast<unsigned char>(text[0]);
    int const length = utf8_sequence_length(lead);
    if (length == 0 || static_cast<std::size_t>(length) > text.size())
        return std::nullopt;
    // The shift strips the length marker from the lead: for three bytes the mask is 0x0F, for two
    // it is 0x1F.
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        auto const next = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        value = (value << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr char32_t least[] = { 0, 0, 0x80, 0x800, 0x10000 };
    // `least` is indexed by sequence length. E0 80 80 decodes to 0, below the 0x800 that three
    // bytes need, and is refused.
    if (value < least[length] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
        return std::nullopt;
    return value;
}

std::vector<char32_t> decode_utf8(std::string_view text)
{
    std::vector<char32_t> characters;
    std::size_t at = 0;
    while (at < text.size()) {
        auto const character = decode_utf8_character(text.substr(at));
        // Skipping a single byte lets decoding resume at the next valid lead: E2 82 41 gives
        // U+FFFD twice and then 'A'.
        if (!character) {
            characters.push_back(replacement);
            ++at;
            continue;
        }
        characters.push_back(*character);
        at += static_cast<std::size_t>(utf8_sequence_length(static_cast<unsigned char>(text[at])));
    }
    return characters;
}

// The returned view points into `buffer`, which must outlive it. U+00E9 becomes C3 A9.
std::string_view encode_utf8(char32_t c, std::array<char, 4>& buffer)
{
    std::size_t length = 0;
    auto put = [&](unsigned byte) { buffer[length++] = static_cast<char>(byte); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
    return { buffer.data(), length };
}

void append_utf8(std::string& out, char32_t c)
{
    std::array<char, 4> buffer {};
    out += encode_utf8(c, buffer);
}

std::optional<std::uint8_t> cp437_upper_code(char32_t character)
{
    for (std::size_t code = 0x80; code < cp437_unicode.size(); ++code) {
        if (cp437_unicode[code] == character)
            return static_cast<std::uint8_t>(code);
    }
    return std::nullopt;
}

void append_cp437_as_utf8(std::string& out, std::uint8_t code)
{
    if (code < 0x80)
        out += static_cast<char>(code);
    else
        append_utf8(out, cp437_unicode[code]);
}

}
