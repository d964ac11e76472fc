#pragma once

#include <optional>

#include "console/drawing.h"
#include "console/drawing_canvas.h"

// The pieces the four drawing operations are made of; drawing.cpp puts them
// together with the checks and the last point.
namespace zembriol::drawing {

// -1: the current colour; otherwise the low 8 bits, limited to 15.
ColorIndex resolve_color(Console const& console, int color);

struct Segment {
    PixelPoint from, to;
    bool operator==(Segment const&) const = default;
};

// The part of the segment inside the canvas, or nothing when none of it is
// visible. Raises error_code::overflow when a clipping quotient would
// overflow.
std::optional<Segment> clip_segment(Segment segment, ClippedPage const& canvas);

// Writes the raster of a segment whose ends are both inside the canvas.
void raster_line(ClippedPage& canvas, Segment segment, ColorIndex color);

// The fill around a seed. Raises error_code::out_of_memory when the queue
// cannot hold one run, before anything else, or when it overflows part
// way; a seed outside the canvas paints nothing.
void fill_region(ClippedPage& canvas, PixelPoint seed, ColorIndex paint, ColorIndex border, FillLimits limits);

// The radius as the circle uses it: rounded, halves to even. Raises
// error_code::illegal_function_call for a set sign bit and
// error_code::overflow when it rounds to 32768 or more.
int circle_radius(Single radius);

void raster_circle(ClippedPage& canvas, PixelPoint centre, int radius, ColorIndex color);

}
