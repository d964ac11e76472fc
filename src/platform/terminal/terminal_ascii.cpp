/*
 * Picks a character set from the locale variables and turns code page 437 codes into single ASCII
 * characters. Two tables cover the codes that ASCII does not print; the others pass through
 * unchanged.
 */
#include "platform/terminal/terminal_ascii.h"

#include <algorithm>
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
// ascii_of_cp437 indexes both tables without a check, so their sizes must match the code ranges
// exactly.
static_assert(low_codes.size() == 32 && high_codes.size() == 128);

bool names_utf8(std::string_view locale)
{
    // Case and hyphens are dropped, so "en_US.UTF-8" and "en_US.utf8" both match.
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
        // The first name that is set and not empty decides alone: LC_ALL=C gives ASCII even when
        // LANG names UTF-8.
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
    // Code 0xC4, a horizontal line, is entry 68 and gives '-'.
    return high_codes[code - 128];
}

}
