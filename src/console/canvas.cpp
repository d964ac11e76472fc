#include "console/canvas.h"

#include "console/drawing_canvas.h"

namespace zembriol {

Canvas::Canvas(Page& page)
    : m_page(page)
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

drawing::ClippedPage Canvas::begin_drawing() { return drawing::ClippedPage { m_page, m_clip_rect }; }

}
