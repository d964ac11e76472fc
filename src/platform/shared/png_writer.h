#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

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
};

// Writes the picture as an 8-bit palette PNG. Returns false, with the reason
// in `error`, when the file cannot be written.
bool write_indexed_png(std::string const& path, IndexedImage const& image, std::string& error);

}
