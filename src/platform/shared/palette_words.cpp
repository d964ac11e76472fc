/*
 * Packs the 16 palette entries into pixel words, with green in the same place for both orders and
 * red and blue trading places.
 */
#include "platform/shared/palette_words.h"

namespace zembriol {

std::array<std::uint32_t, 16> palette_words(Palette const& palette, PixelOrder order)
{
    std::array<std::uint32_t, 16> words {};
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::uint32_t const red = to_8_bit(palette[i].red);
        std::uint32_t const green = to_8_bit(palette[i].green);
        std::uint32_t const blue = to_8_bit(palette[i].blue);
        std::uint32_t const high = order == PixelOrder::argb ? red : blue;
        std::uint32_t const low = order == PixelOrder::argb ? blue : red;
        // Red 0x12, green 0x34, blue 0x56 give 0xFF123456 for argb and 0xFF563412 for abgr.
        words[i] = 0xFF000000u | (high << 16) | (green << 8) | low;
    }
    return words;
}

}
