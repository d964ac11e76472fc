#include <bit>
#include <cstdint>
#include <cstdlib>

#include "console/drawing_internal.h"
#include "ground/run_time_error.h"

namespace zembriol::drawing {

namespace {

// Outside codes: which sides of the clip rectangle a point lies beyond.
namespace outside {
inline constexpr unsigned left = 1;  // x < xmin
inline constexpr unsigned right = 2;  // x > xmax
inline constexpr unsigned top = 4;  // y < ymin
inline constexpr unsigned bottom = 8;  // y > ymax
}

unsigned outside_code(PixelPoint point, ClippedPage const& canvas)
{
    unsigned code = 0;
    if (point.x < canvas.xmin())
        code |= outside::left;
    if (point.x > canvas.xmax())
        code |= outside::right;
    if (point.y < canvas.ymin())
        code |= outside::top;
    if (point.y > canvas.ymax())
        code |= outside::bottom;
    return code;
}

// dividend / divisor rounded to the nearest integer, halves away from zero.
// The quotient must fit the 16-bit division it stands for: when the
// dividend's magnitude has more than 14 bits beyond the divisor's, that
// division overflows.
std::int64_t rounded_quotient(std::int64_t dividend, std::int64_t divisor)
{
    auto magnitude = static_cast<std::uint64_t>(std::llabs(dividend));
    auto divisor_magnitude = static_cast<std::uint64_t>(std::llabs(divisor));
    if (std::bit_width(magnitude) > std::bit_width(divisor_magnitude) + 14)
        throw RunTimeError(error_code::overflow, FailingStep("drawing: clip a line"));
    auto quotient = static_cast<std::int64_t>((2 * magnitude + divisor_magnitude) / (2 * divisor_magnitude));
    return (dividend < 0) != (divisor < 0) ? -quotient : quotient;
}

// The point `moved` brought onto the vertical line x = boundary, along the
// segment towards `other`.
PixelPoint onto_vertical(PixelPoint moved, PixelPoint other, int boundary)
{
    std::int64_t dx = other.x - moved.x;
    std::int64_t dy = other.y - moved.y;
    auto y = moved.y + rounded_quotient(dy * (boundary - moved.x), dx);
    return { static_cast<std::int16_t>(boundary), static_cast<std::int16_t>(y) };
}

PixelPoint onto_horizontal(PixelPoint moved, PixelPoint other, int boundary)
{
    std::int64_t dx = other.x - moved.x;
    std::int64_t dy = other.y - moved.y;
    auto x = moved.x + rounded_quotient(dx * (boundary - moved.y), dy);
    return { static_cast<std::int16_t>(x), static_cast<std::int16_t>(boundary) };
}

// Onto the first boundary the code names, in the order xmin, xmax, ymin, ymax.
PixelPoint onto_boundary(PixelPoint moved, unsigned code, PixelPoint other, ClippedPage const& canvas)
{
    if (code & outside::left)
        return onto_vertical(moved, other, canvas.xmin());
    if (code & outside::right)
        return onto_vertical(moved, other, canvas.xmax());
    if (code & outside::top)
        return onto_horizontal(moved, other, canvas.ymin());
    return onto_horizontal(moved, other, canvas.ymax());
}

}

// A moved point lands between the two ends on the boundary it was moved to,
// so each move clears that boundary's bit and the loop ends after a few moves.
std::optional<Segment> clip_segment(Segment segment, ClippedPage const& canvas)
{
    auto from_code = outside_code(segment.from, canvas);
    auto to_code = outside_code(segment.to, canvas);
    while (from_code != 0 || to_code != 0) {
        if ((from_code & to_code) != 0)
            return std::nullopt;
        if (from_code != 0) {
            segment.from = onto_boundary(segment.from, from_code, segment.to, canvas);
            from_code = outside_code(segment.from, canvas);
        } else {
            segment.to = onto_boundary(segment.to, to_code, segment.from, canvas);
            to_code = outside_code(segment.to, canvas);
        }
    }
    return segment;
}

}
