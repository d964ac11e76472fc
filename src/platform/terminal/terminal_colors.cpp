/*
 * Builds the colour parameters of terminal escape sequences from palette colours. In direct mode
 * the colour goes out as its own red, green and blue; otherwise it is matched to the nearest entry
 * of the ANSI table, whose index then becomes a parameter number.
 */
#include "platform/terminal/terminal_colors.h"

#include <algorithm>
#include <array>

namespace zembriol {

namespace {

struct Rgb8 {
    int red, green, blue;
};

// The 16 ANSI colours as PC consoles show them (black, red, green, brown,
// blue, magenta, cyan, gray, then the bright forms). Terminals differ in the
// exact shades; these keep every default palette entry on its own colour.
// clang-format off
constexpr std::array<Rgb8, 16> ansi_colors = { {
    { 0, 0, 0 }, { 170, 0, 0 }, { 0, 170, 0 }, { 170, 85, 0 },
    { 0, 0, 170 }, { 170, 0, 170 }, { 0, 170, 170 }, { 170, 170, 170 },
    { 85, 85, 85 }, { 255, 85, 85 }, { 85, 255, 85 }, { 255, 255, 85 },
    { 85, 85, 255 }, { 255, 85, 255 }, { 85, 255, 255 }, { 255, 255, 255 },
} };
// clang-format on

std::string direct_parameters(int selector, Rgb6 color)
{
    // A selector of 38 sets the foreground and 48 the background; the 2 after it announces three
    // 8-bit components.
    return std::to_string(selector) + ";2;" + std::to_string(to_8_bit(color.red)) + ';'
        + std::to_string(to_8_bit(color.green)) + ';' + std::to_string(to_8_bit(color.blue));
}

}

ColorMode color_mode_from(std::optional<std::string> const& colorterm)
{
    // The match is exact, letter case included; an unset variable or another value gives 16
    // colours.
    if (colorterm && (*colorterm == "truecolor" || *colorterm == "24bit"))
        return ColorMode::direct;
    return ColorMode::ansi16;
}

int nearest_ansi_color(Rgb6 color, int colors)
{
    int const red = to_8_bit(color.red), green = to_8_bit(color.green), blue = to_8_bit(color.blue);
    int best = 0;
    // -1 means nothing is measured yet, so entry 0 is taken first. A tie keeps the lower index.
    // With all 16 colours, 85, 85, 85 is entry 8 at distance 0; with only 8, entry 3 wins at 14450
    // against 21675 for black and for gray.
    int best_distance = -1;
    for (int i = 0; i < std::min(colors, static_cast<int>(ansi_colors.size())); ++i) {
        auto const& c = ansi_colors[static_cast<std::size_t>(i)];
        int const distance
            = (c.red - red) * (c.red - red) + (c.green - green) * (c.green - green) + (c.blue - blue) * (c.blue - blue);
        if (best_distance < 0 || distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return best;
}

std::string foreground_parameters(ColorMode mode, Rgb6 color)
{
    if (mode == ColorMode::direct)
        return direct_parameters(38, color);
    int const ansi = nearest_ansi_color(color);
    // Indexes 0 to 7 become 30 to 37 and the bright ones 90 to 97, so 9 gives 91.
    return std::to_string(ansi < 8 ? 30 + ansi : 90 + ansi - 8);
}

std::string background_parameters(ColorMode mode, Rgb6 color)
{
    if (mode == ColorMode::direct)
        return direct_parameters(48, color);
    // The Linux console mode is held to the first 8 entries, so its backgrounds stay within 40 to
    // 47; in the 16-colour mode entry 12 gives 104.
    int const ansi = nearest_ansi_color(color, mode == ColorMode::linux_console ? 8 : 16);
    return std::to_string(ansi < 8 ? 40 + ansi : 100 + ansi - 8);
}

}
