#include <cmath>

#include "console/drawing_internal.h"
#include "ground/run_time_error.h"

namespace zembriol::drawing {

int circle_radius(Single radius)
{
    // The sign bit alone decides: -0.0 is refused as well.
    if (std::signbit(radius))
        throw RunTimeError(error_code::illegal_function_call, FailingStep("drawing: negative radius"));
    double const value = radius;
    // Not a number counts as too large; so does anything from 32768 on.
    if (!(value < 32768.0))
        throw RunTimeError(error_code::overflow, FailingStep("drawing: radius range"));
    double rounded = std::floor(value);
    double const fraction = value - rounded;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0))
        rounded += 1.0;
    if (rounded >= 32768.0)
        throw RunTimeError(error_code::overflow, FailingStep("drawing: rounded radius range"));
    return static_cast<int>(rounded);
}

// The midpoint circle: one octant stepped, mirrored eight ways. Pixels are
// square in this mode, so both axes use the same radius.
void raster_circle(ClippedPage& canvas, PixelPoint centre, int radius, ColorIndex color)
{
    int const cx = centre.x;
    int const cy = centre.y;
    int x = 0;
    int y = radius;
    int d = 1 - radius;
    while (true) {
        canvas.plot_if_inside(cx + x, cy + y, color);
        canvas.plot_if_inside(cx + x, cy - y, color);
        canvas.plot_if_inside(cx - x, cy + y, color);
        canvas.plot_if_inside(cx - x, cy - y, color);
        canvas.plot_if_inside(cx + y, cy + x, color);
        canvas.plot_if_inside(cx + y, cy - x, color);
        canvas.plot_if_inside(cx - y, cy + x, color);
        canvas.plot_if_inside(cx - y, cy - x, color);
        if (x >= y)
            return;
        if (d < 0) {
            d += 2 * x + 3;
        } else {
            d += 2 * x - 2 * y + 5;
            --y;
        }
        ++x;
    }
}

}
