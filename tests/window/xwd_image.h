#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zembriol::testing {

// A window picture as xwd writes it, decoded to 0xRRGGBB pixels.
struct XwdImage {
    int width { 0 };
    int height { 0 };
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Decodes a true-colour ZPixmap XWD file; nullopt (and why) otherwise.
std::optional<XwdImage> decode_xwd(std::string_view file, std::string& error);

// `xwd -id window` on the display, decoded.
std::optional<XwdImage> grab_window(std::string const& display, unsigned long window, std::string& error);

}
