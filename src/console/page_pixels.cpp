/*
 * Carries out pixel writes on the page at once, or records them while deferring and replays them
 * later in the same order. Lines and circles take one path, carry_out, in both modes; glyph and
 * row writes call their page function directly when not deferring. A page clear is kept as a flag
 * beside the record, and settle applies the flag first, then the record, and empties both.
 */
#include "console/page_pixels.h"

#include "console/drawing_canvas.h"
#include "console/drawing_internal.h"
#include "ground/page_cells.h"

namespace zembriol {

namespace {

// Recorded from a PixelPoint, so it fits again.
PixelPoint point(int x, int y) { return { static_cast<std::int16_t>(x), static_cast<std::int16_t>(y) }; }

}

PagePixels::PagePixels(Page& page)
    : m_page(page)
{
}

void PagePixels::set_deferring(bool deferring)
{
    // Settling comes before the flag changes, so that a direct write cannot land on the page ahead
    // of older recorded ones.
    if (!deferring)
        settle();
    m_deferring = deferring;
}

bool PagePixels::deferring() const { return m_deferring; }

void PagePixels::clear_page()
{
    // The clear would wipe out whatever the recorded writes had drawn, so they are dropped and
    // only the clear is remembered.
    if (m_deferring) {
        m_record.clear();
        m_clear_pending = true;
        return;
    }
    m_page.pixels.fill(0);
    m_page.mark_all();
}

void PagePixels::paint_glyph(int row, int column, Glyph const& glyph, ColorIndex color)
{
    if (!m_deferring)
        return zembriol::paint_glyph(m_page, row, column, glyph, color);
    // The record holds the glyph's address, not its bits, so the glyph must stay in place and
    // unchanged until settle has run.
    record({ Kind::paint_glyph, color, row, column, 0, 0, 0, {}, &glyph });
}

void PagePixels::xor_glyph(int row, int column, Glyph const& glyph, ColorIndex color)
{
    if (!m_deferring)
        return zembriol::xor_glyph(m_page, row, column, glyph, color);
    record({ Kind::xor_glyph, color, row, column, 0, 0, 0, {}, &glyph });
}

void PagePixels::clear_text_rows(int first, int last)
{
    if (!m_deferring)
        return zembriol::clear_text_rows(m_page, first, last);
    record({ Kind::clear_rows, 0, first, last, 0, 0, 0, {}, nullptr });
}

void PagePixels::scroll_text_rows(int first, int last)
{
    if (!m_deferring)
        return zembriol::scroll_text_rows(m_page, first, last);
    record({ Kind::scroll_rows, 0, first, last, 0, 0, 0, {}, nullptr });
}

void PagePixels::line(PixelPoint from, PixelPoint to, ColorIndex color)
{
    Write const write { Kind::line, color, from.x, from.y, to.x, to.y, 0, {}, nullptr };
    if (m_deferring)
        record(write);
    else
        carry_out(write);
}

void PagePixels::circle(PixelPoint centre, int radius, ColorIndex color, ClipRect clip)
{
    Write const write { Kind::circle, color, centre.x, centre.y, 0, 0, radius, clip, nullptr };
    if (m_deferring)
        record(write);
    else
        carry_out(write);
}

void PagePixels::settle()
{
    if (!m_clear_pending && m_record.empty())
        return;
    if (m_clear_pending) {
        // The clear goes first: clear_page emptied the record, so the writes in it now were made
        // after the clear.
        m_page.pixels.fill(0);
        m_page.mark_all();
        m_clear_pending = false;
    }
    for (auto const& write : m_record)
        carry_out(write);
    m_record.clear();
    // The PageChange around a deferred write may have ended long ago, so the page is marked
    // changed again now that its pixels really differ.
    m_page.touch();
}

Page& PagePixels::page() { return m_page; }

void PagePixels::record(Write const& write)
{
    // With 4096 writes waiting, the next one first has them carried out and then starts a new
    // record, which keeps the order.
    if (m_record.size() >= most_recorded)
        settle();
    m_record.push_back(write);
}

void PagePixels::carry_out(Write const& write)
{
    switch (write.kind) {
    case Kind::paint_glyph:
        zembriol::paint_glyph(m_page, write.a, write.b, *write.glyph, write.color);
        break;
    case Kind::xor_glyph:
        zembriol::xor_glyph(m_page, write.a, write.b, *write.glyph, write.color);
        break;
    case Kind::clear_rows:
        zembriol::clear_text_rows(m_page, write.a, write.b);
        break;
    case Kind::scroll_rows:
        zembriol::scroll_text_rows(m_page, write.a, write.b);
        break;
    case Kind::line: {
        drawing::ClippedPage canvas { m_page, ClipRect {} };
        drawing::raster_line(canvas, { point(write.a, write.b), point(write.c, write.d) }, write.color);
        break;
    }
    case Kind::circle: {
        drawing::ClippedPage canvas { m_page, write.clip };
        drawing::raster_circle(canvas, point(write.a, write.b), write.radius, write.color);
        break;
    }
    }
}

}
