#include <cstdlib>
#include <utility>

#include "console/drawing_internal.h"

namespace zembriol::drawing {

// The raster runs from the left end, so a segment and its reverse give the
// same pixels. The minor step comes as soon as the exact minor offset is a
// quarter (not a half) past the current one: with M major and m minor steps
// in all, the pixel k major steps along has floor((4mk + 3M) / 4M) minor
// steps, which the error term below follows in integers.
void raster_line(ClippedPage& canvas, Segment segment, ColorIndex color)
{
    auto a = segment.from;
    auto b = segment.to;
    if (b.x < a.x)
        std::swap(a, b);
    int x = a.x;
    int y = a.y;
    int const dx = b.x - a.x;
    int const dy = b.y - a.y;
    int const y_step = dy >= 0 ? 1 : -1;
    bool const x_major = dx > std::abs(dy);
    int const major = x_major ? dx : std::abs(dy);
    int const minor = x_major ? std::abs(dy) : dx;

    int error = 4 * minor - major;
    for (int k = 0; k <= major; ++k) {
        canvas.plot(x, y, color);
        if (error >= 0) {
            error += 4 * minor - 4 * major;
            if (x_major)
                y += y_step;
            else
                ++x;
        } else {
            error += 4 * minor;
        }
        if (x_major)
            ++x;
        else
            y += y_step;
    }
}

}
