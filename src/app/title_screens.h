#pragma once

#include "console/machine.h"

namespace zembriol {

// The title screen: frame, emblem, specimen outline, title and credits;
// returns after a key.
void show_title_screen(Machine& machine);

// The farewell screen; after a key the program ends.
[[noreturn]] void show_farewell_screen(Machine& machine);

// The line-drawn emblem of the upper left corner; leaves the current colour
// at triangle_color.
void draw_emblem(Console& console, int color, int triangle_color);

}
