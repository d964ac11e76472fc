#pragma once

#include <cstdint>
#include <functional>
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

// "" when the picture shows a 640x480 page at the largest whole factor that
// fits, centred on black, every page pixel an unbroken block of the colour
// page_rgb(x, y) gives (0xRRGGBB); else the first difference and how many
// pixels differ.
std::string page_mismatch(XwdImage const& image, std::function<std::uint32_t(int x, int y)> const& page_rgb);

// `xwd -id window` on the display, decoded.
std::optional<XwdImage> grab_window(std::string const& display, unsigned long window, std::string& error);

}
