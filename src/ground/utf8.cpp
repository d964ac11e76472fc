#include "ground/utf8.h"

namespace zembriol {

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

}
