#pragma once

#include <cstdint>

namespace zembriol {

// What the terminal can show: UTF-8, or ASCII alone (a locale whose
// character set is not UTF-8), where lines, blocks and the code page 437
// characters outside ASCII become their nearest ASCII characters.
enum class CharacterSet { utf8, ascii };

// The character set of the locale the environment names (LC_ALL, else
// LC_CTYPE, else LANG): UTF-8 only when its name says so; none at all is
// the POSIX locale, ASCII.
CharacterSet character_set_from(char const* lc_all, char const* lc_ctype, char const* lang);

// The nearest ASCII character of a code page 437 code.
char ascii_of_cp437(std::uint8_t code);

// The nearest ASCII character of a cell of drawing, from which of its 2x4
// regions of 4x4 pixels hold any (bit = row * 2 + column) and how many of
// its 128 pixels do.
char ascii_of_drawing(std::uint8_t lit_regions, int lit_pixels);

}
