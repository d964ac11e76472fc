#include "keyboard/typed_text.h"

#include "ground/utf8.h"

namespace zembriol {

std::optional<std::uint8_t> typed_cp437(char32_t character)
{
    // Printable ASCII stands for itself in code page 437; the upper half
    // holds the rest of what can be typed.
    if (character >= 0x20 && character < 0x7F)
        return static_cast<std::uint8_t>(character);
    return cp437_upper_code(character);
}

}
