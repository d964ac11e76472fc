#pragma once

#include <cstdint>

#include "ground/page.h"

namespace zembriol {

struct PixelPoint {
    std::int16_t x { 0 };
    std::int16_t y { 0 };
    bool operator==(PixelPoint const&) const = default;
};

struct ClipRect {
    std::int16_t xmin { 0 }, ymin { 0 }, xmax { 639 }, ymax { 479 };
};

// The centre of the page, where the last point starts.
inline constexpr PixelPoint page_centre { 320, 240 };

class PagePixels;

namespace drawing {
class ClippedPage;
}

// What drawing works on: the page's pixels, written through PagePixels
// (which may defer them) or, for an operation that reads them too, through
// a ClippedPage that marks the page changed when it ends; the clip
// rectangle and the last point drawn.
class Canvas {
public:
    explicit Canvas(PagePixels& pixels);

    void reset();  // the graphics page's start: the whole page, the last point at the centre
    void reset_last_point();

    ClipRect clip_rect() const;
    PixelPoint last_point() const;
    void set_last_point(PixelPoint point);

    bool used() const;  // a drawing operation was asked for
    void mark_used();

    // Lines and circles, which only write.
    PagePixels& pixels();
    // The pixels, up to date, that an operation reading them may write (see drawing_canvas.h).
    drawing::ClippedPage begin_drawing();

private:
    PagePixels& m_pixels;
    ClipRect m_clip_rect {};
    PixelPoint m_last_point { page_centre };
    bool m_used { false };
};

}
