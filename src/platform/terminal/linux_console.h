#pragma once

#include <string_view>

namespace zembriol {

// The Linux console draws with the font loaded into it, a few hundred
// characters: those outside it show as a replacement glyph.
bool linux_console_has(char32_t character);

// TERM names the Linux console (linux, or one of its variants such as
// linux-16color).
bool names_linux_console(std::string_view term);

}
