#pragma once

#include <array>
#include <cstdint>

namespace zembriol {

// One 8x16 glyph: a byte per pixel row, top first, the most significant bit
// the leftmost pixel.
using Glyph = std::array<std::uint8_t, 16>;

// The glyphs of all 256 codes of code page 437 (made at build time).
std::array<Glyph, 256> const& vga_font();

}
