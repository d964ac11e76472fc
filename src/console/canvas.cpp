/*
 * Keeps the clip rectangle, the last point and the used flag for drawing, and lends out the page's
 * pixels.
 */
#include "console/canvas.h"

#include "console/drawing_canvas.h"
#include "console/page_pixels.h"

namespace zembriol {

Canvas::Canvas(PagePixels& pixels)
    : m_pixels(pixels)
{
}

void Canvas::reset()
{
    m_clip_rect = {};
    m_last_point = page_centre;
}

void Canvas::reset_last_point() { m_last_point = page_centre; }

ClipRect Canvas::clip_rect() const { return m_clip_rect; }
PixelPoint Canvas::last_point() const { return m_last_point; }
void Canvas::set_last_point(PixelPoint point) { m_last_point = point; }
bool Canvas::used() const { return m_used; }
void Canvas::mark_used() { m_used = true; }

PagePixels& Canvas::pixels() { return m_pixels; }

drawing::ClippedPage Canvas::begin_drawing()
{
    // Deferred writes have to land first, or an operation that reads pixels would see an outdated
    // page.
    m_pixels.settle();
    return drawing::ClippedPage { m_pixels.page(), m_clip_rect };
}

}
