#pragma once

#include <cstdint>
#include <vector>

#include "ground/page.h"

namespace zembriol {

struct Rgb8 {
    std::uint8_t red, green, blue;
    bool operator==(Rgb8 const&) const = default;
};

// An 8-bit indexed picture: one palette index per pixel, rows top first.
struct IndexedImage {
    int width { 0 };
    int height { 0 };
    std::vector<std::uint8_t> pixels;  // width * height
    std::vector<Rgb8> palette;  // at most 256 entries

    bool empty() const { return pixels.empty(); }
};

// The 16 palette entries in 8 bits, as a picture of the page shows them.
inline std::vector<Rgb8> palette_in_8_bits(Palette const& palette)
{
    std::vector<Rgb8> colours;
    for (auto const& entry : palette)
        colours.push_back({ to_8_bit(entry.red), to_8_bit(entry.green), to_8_bit(entry.blue) });
    return colours;
}

}
