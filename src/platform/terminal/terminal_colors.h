#pragma once

#include <optional>
#include <string>

#include "ground/page.h"

namespace zembriol {

// How the terminal is given colours: the exact palette as 24-bit colour,
// the nearest of the 16 ANSI colours, or the Linux console's 16 colours,
// of which a background can only take the first 8.
enum class ColorMode { ansi16, direct, linux_console };

// COLORTERM's value: "truecolor" or "24bit" promise direct colour; anything
// else (or nothing) gets the 16 colours every terminal has.
ColorMode color_mode_from(std::optional<std::string> const& colorterm);

// The ANSI colour (0-7 normal, 8-15 bright) nearest to a palette entry by
// RGB distance, among the first `colors` of them. The VGA and ANSI orders differ (VGA 1 is blue, ANSI 1 red),
// so the index alone would give the wrong colours.
int nearest_ansi_color(Rgb6 color, int colors = 16);

// The SGR parameters that set the foreground or background to `color`.
std::string foreground_parameters(ColorMode mode, Rgb6 color);
std::string background_parameters(ColorMode mode, Rgb6 color);

}
