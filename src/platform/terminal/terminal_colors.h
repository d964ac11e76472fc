#pragma once

#include <optional>
#include <string>

#include "ground/page.h"

namespace zembriol {

// How the terminal is given colours: the exact palette as 24-bit colour, or
// the nearest of the 16 ANSI colours.
enum class ColorMode { ansi16, direct };

// COLORTERM's value: "truecolor" or "24bit" promise direct colour; anything
// else (or nothing) gets the 16 colours every terminal has.
ColorMode color_mode_from(std::optional<std::string> const& colorterm);

// The ANSI colour (0-7 normal, 8-15 bright) nearest to a palette entry by
// RGB distance. The VGA and ANSI orders differ (VGA 1 is blue, ANSI 1 red),
// so the index alone would give the wrong colours.
int nearest_ansi_color(Rgb6 color);

// The SGR parameters that set the foreground or background to `color`.
std::string foreground_parameters(ColorMode mode, Rgb6 color);
std::string background_parameters(ColorMode mode, Rgb6 color);

}
