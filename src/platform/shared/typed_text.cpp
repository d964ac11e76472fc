/*
 * Finds the code of a typed character by searching the code page table from 0x20 up, leaving out
 * 0x7F.
 */
#include "platform/shared/typed_text.h"

#include "ground/cp437.h"

namespace zembriol {

std::optional<std::uint8_t> typed_cp437(char32_t character)
{
    for (std::size_t code = 0x20; code < cp437_unicode.size(); ++code) {
        if (code != 0x7F && cp437_unicode[code] == character)
            return static_cast<std::uint8_t>(code);
    }
    return std::nullopt;
}

}
