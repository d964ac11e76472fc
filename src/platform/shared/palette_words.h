#pragma once

#include <array>
#include <cstdint>

#include "ground/page.h"

namespace zembriol {

// The order of the colour bytes of a 32-bit pixel word, high byte first:
// SDL's ARGB8888, or ABGR, a canvas's RGBA bytes read as one little-endian
// word.
enum class PixelOrder { argb, abgr };

// Each palette entry as one opaque pixel word in that order.
std::array<std::uint32_t, 16> palette_words(Palette const& palette, PixelOrder order);

}
