#pragma once

#include <cstdint>

#include "ground/font.h"
#include "ground/page.h"

namespace zembriol {

// Pixel work on the text cells of a page. Rows and columns count from 1;
// cells outside the 80x30 grid are left alone. None of these touch() the page.

// The glyph in `color`, the rest of the cell in colour 0.
void paint_glyph(Page& page, int row, int column, Glyph const& glyph, ColorIndex color);

// Each set bit of the glyph: pixel XOR `color`; the other pixels stay.
void xor_glyph(Page& page, int row, int column, Glyph const& glyph, ColorIndex color);

// Text rows first..last, full width, to colour 0.
void clear_text_rows(Page& page, int first, int last);

// Text rows first+1..last move up one row; row `last` becomes colour 0.
void scroll_text_rows(Page& page, int first, int last);

}
