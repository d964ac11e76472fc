#include "platform/terminal/terminal_ascii.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <string>
#include <string_view>

namespace zembriol {

namespace {

// Code page 437 codes 0-31 (the pictured symbols), then 128-255.
constexpr std::string_view low_codes = " oo****.#o#**dd*><|!PS-|^v><L-^v";
constexpr std::string_view high_codes = "CueaaaaceeeiiiAA"  // 80
                                        "EaAooouuyOUcLYPf"  // 90
                                        "aiounNao?--//!<>"  // A0
                                        ".:#|++++++|+++++"  // B0
                                        "++++-++++++++=++"  // C0
                                        "+++++++++++#####"  // D0
                                        "aBGpSsutFTOd8fen"  // E0
                                        "=+><()/~o..vn2# ";  // F0
static_assert(low_codes.size() == 32 && high_codes.size() == 128);

constexpr std::uint8_t left_column = 0x55;
constexpr std::uint8_t right_column = 0xAA;
constexpr std::uint8_t region_row(int row) { return static_cast<std::uint8_t>(0x03 << (row * 2)); }

bool names_utf8(std::string_view locale)
{
    std::string lower;
    for (char c : locale) {
        if (c != '-')
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower.find("utf8") != std::string::npos;
}

}

CharacterSet character_set_from(char const* lc_all, char const* lc_ctype, char const* lang)
{
    for (char const* name : { lc_all, lc_ctype, lang }) {
        if (name && *name)
            return names_utf8(name) ? CharacterSet::utf8 : CharacterSet::ascii;
    }
    return CharacterSet::ascii;
}

char ascii_of_cp437(std::uint8_t code)
{
    if (code < 32)
        return low_codes[code];
    if (code == 127)
        return '^';
    if (code < 128)
        return static_cast<char>(code);
    return high_codes[code - 128];
}

char ascii_of_drawing(std::uint8_t lit_regions, int lit_pixels)
{
    if (lit_regions == 0)
        return ' ';
    if (lit_pixels >= 96)
        return '#';
    int rows_touched = 0, full_rows = 0;
    for (int row = 0; row < 4; ++row) {
        auto const bits = lit_regions & region_row(row);
        rows_touched += bits != 0;
        full_rows += bits == region_row(row);
    }
    bool const one_column = (lit_regions & left_column) == 0 || (lit_regions & right_column) == 0;
    bool const full_column = (lit_regions & left_column) == left_column || (lit_regions & right_column) == right_column;
    if (one_column && rows_touched >= 3)
        return '|';
    if (rows_touched == 1)
        return (lit_regions & region_row(3)) != 0 ? '_' : '-';
    if (full_rows > 0 && full_column)
        return '+';
    return std::popcount(lit_regions) >= 5 ? '#' : '.';
}

}
