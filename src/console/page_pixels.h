#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "console/canvas.h"
#include "ground/font.h"
#include "ground/page.h"

namespace zembriol {

// Every pixel write of the text screen and the canvas goes through here.
// While nothing looks at the page (a host that shows nobody its pixels),
// the writes may be deferred: each is recorded in a few bytes, a whole-page
// clear drops what was recorded before it, and the record is carried out in
// order before anything reads the pixels (the fill, a point read, the page
// handed out) or when it grows long. The page's pixels after `settle` are
// then exactly what writing at once would have left.
class PagePixels {
public:
    explicit PagePixels(Page& page);

    void set_deferring(bool deferring);  // off: what is recorded is carried out first
    bool deferring() const;

    // The writes; their marks on the page's cells are made when carried out.
    void clear_page();  // colour 0 everywhere, every cell marked
    void paint_glyph(int row, int column, Glyph const& glyph, ColorIndex color);
    void xor_glyph(int row, int column, Glyph const& glyph, ColorIndex color);
    void clear_text_rows(int first, int last);
    void scroll_text_rows(int first, int last);
    // A segment whose ends are inside the page (already clipped).
    void line(PixelPoint from, PixelPoint to, ColorIndex color);
    // A circle clipped to `clip`, which lies inside the page.
    void circle(PixelPoint centre, int radius, ColorIndex color, ClipRect clip);

    // Carries out what is recorded: the pixels are then up to date.
    void settle();
    Page& page();  // the page's fields; its pixels only after settle()

    // Longer records are carried out at once, so that memory stays bounded.
    static constexpr std::size_t most_recorded = 4096;

private:
    enum class Kind : std::uint8_t { paint_glyph, xor_glyph, clear_rows, scroll_rows, line, circle };
    struct Write {
        Kind kind;
        ColorIndex color;
        int a, b, c, d;  // row and column, first and last row, the segment's ends or the centre
        int radius;
        ClipRect clip;
        Glyph const* glyph;
    };

    void record(Write const& write);
    void carry_out(Write const& write);

    Page& m_page;
    bool m_deferring { false };
    bool m_clear_pending { false };
    std::vector<Write> m_record;
};

}
