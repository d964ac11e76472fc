#pragma once

#include <cstdint>

namespace zembriol {

// What the terminal can show: UTF-8; the Linux console's UTF-8, limited to
// what its fonts hold (lines as box drawing, characters it lacks as
// ASCII); or ASCII alone (a locale whose character set is not UTF-8),
// where lines, blocks and the code page 437 characters outside ASCII
// become their nearest ASCII characters.
enum class CharacterSet { utf8, linux_console, ascii };

// The character set of the locale the environment names (LC_ALL, else
// LC_CTYPE, else LANG): UTF-8 only when its name says so; none at all is
// the POSIX locale, ASCII.
CharacterSet character_set_from(char const* lc_all, char const* lc_ctype, char const* lang);

// The nearest ASCII character of a code page 437 code.
char ascii_of_cp437(std::uint8_t code);

}
