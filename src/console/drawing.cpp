/*
 * Carries out lines, boxes, fills and circles on the graphics page. Each operation checks the
 * mode, then sets the last point before resolving colours, so that point stays moved even if a
 * later step throws. Lines and box edges are clipped here and written through PagePixels, circles
 * hand it the clip rectangle, and the fill, which also reads pixels, works on the ClippedPage from
 * begin_drawing.
 */
#include "console/drawing.h"

#include "console/drawing_internal.h"
#include "console/page_pixels.h"
#include "ground/run_time_error.h"

namespace zembriol {

namespace drawing {

ColorIndex resolve_color(Console const& console, int color)
{
    if (color == current_color)
        return console.screen().current_color();
    // So 256 gives 0, 20 gives 15, and -2 becomes 254 and then 15.
    int const low_bits = color & 0xFF;
    return static_cast<ColorIndex>(low_bits > 15 ? 15 : low_bits);
}

}

namespace {

using drawing::ClippedPage;
using drawing::Segment;

// Every drawing operation needs the graphics page.
void require_graphics(Console& console)
{
    if (console.mode() != graphics_mode)
        throw RunTimeError(error_code::illegal_function_call, FailingStep("drawing: graphics page"));
    // Marked after the mode check, so a refused operation does not count as use of the display.
    console.canvas().mark_used();
}

// The clip rectangle as the page bounds it, for the checks; the pixels go
// through PagePixels.
ClippedPage clip_of(Console& console)
{
    // Only the bounds of this ClippedPage are read; with nothing written through it, its
    // destructor marks no change.
    return ClippedPage { console.canvas().pixels().page(), console.canvas().clip_rect() };
}

void draw_clipped(Console& console, ClippedPage const& clip, Segment segment, ColorIndex color)
{
    if (clip.empty())
        return;
    if (auto visible = drawing::clip_segment(segment, clip))
        console.canvas().pixels().line(visible->from, visible->to, color);
}

}

void draw_line(Console& console, PixelPoint from, PixelPoint to, int color)
{
    require_graphics(console);
    console.canvas().set_last_point(to);  // the unclipped end, also when nothing shows
    auto resolved = drawing::resolve_color(console, color);
    auto const clip = clip_of(console);
    draw_clipped(console, clip, { from, to }, resolved);
}

void draw_box(Console& console, PixelPoint corner1, PixelPoint corner2, int color)
{
    require_graphics(console);
    console.canvas().set_last_point(corner2);
    auto resolved = drawing::resolve_color(console, color);
    auto const clip = clip_of(console);
    auto const [x1, y1] = corner1;
    auto const [x2, y2] = corner2;
    // Each edge is clipped on its own: no edge is drawn along the clip boundary.
    draw_clipped(console, clip, { { x1, y2 }, { x2, y2 } }, resolved);
    draw_clipped(console, clip, { { x1, y1 }, { x2, y1 } }, resolved);
    draw_clipped(console, clip, { { x2, y1 }, { x2, y2 } }, resolved);
    draw_clipped(console, clip, { { x1, y1 }, { x1, y2 } }, resolved);
}

void flood_fill(Console& console, PixelPoint seed, int paint_color, int border_color, FillLimits limits)
{
    require_graphics(console);
    console.canvas().set_last_point(seed);
    auto paint = drawing::resolve_color(console, paint_color);
    // An omitted border means the paint colour, not the current colour: paint 4 alone gives border
    // 4.
    auto border = border_color == current_color ? paint : drawing::resolve_color(console, border_color);
    auto canvas = console.canvas().begin_drawing();
    drawing::fill_region(canvas, seed, paint, border, limits);
}

void draw_circle(Console& console, PixelPoint centre, Single radius, int color)
{
    require_graphics(console);
    console.canvas().set_last_point(centre);
    // Only circles refuse values below -1; lines and boxes would draw -2 in 15.
    if (color < current_color)
        throw RunTimeError(error_code::illegal_function_call, FailingStep("drawing: circle colour"));
    // Rounds halves to even, so 2.5 gives 2 and 3.5 gives 4; a bad radius throws before any pixel
    // is written.
    int const integer_radius = drawing::circle_radius(radius);
    auto resolved = drawing::resolve_color(console, color);
    console.canvas().pixels().circle(centre, integer_radius, resolved, console.canvas().clip_rect());
}

}
