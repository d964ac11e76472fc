#pragma once

#include <span>
#include <string_view>

#include "console/console.h"

namespace zembriol {

// One text of a screen: its colour, its place and its characters.
struct ScreenText {
    int color;
    int row;
    int column;
    std::string_view text;
};

// Writes each text in order: set_color, locate, print_line.
void show_texts(Console& console, std::span<ScreenText const> texts);
void show_text(Console& console, ScreenText const& text);

}
