#pragma once

#include <cstddef>
#include <cstdint>

#include "console/console.h"
#include "ground/single.h"

namespace zembriol {

// Colour arguments: -1 is the current colour; any other value counts by its
// low 8 bits, and above 15 draws in 15.
inline constexpr int current_color = -1;

void draw_line(Console& console, PixelPoint from, PixelPoint to, int color = current_color);
void draw_box(Console& console, PixelPoint corner1, PixelPoint corner2, int color = current_color);
void draw_circle(Console& console, PixelPoint centre, Single radius, int color = current_color);

// The fill's work queue holds at most this many pending runs (what the
// memory free at the start allows); a test may make it small.
struct FillLimits {
    std::size_t queue_capacity { 16384 };
};
void flood_fill(Console& console, PixelPoint seed, int paint_color = current_color, int border_color = current_color,
    FillLimits limits = {});

}
