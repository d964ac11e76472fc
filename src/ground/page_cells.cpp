/*
 * Draws, clears and scrolls text cells directly in the page's pixel array. Each operation first
 * limits itself to the grid, then changes the pixels and marks the affected cells with the
 * generation the page reaches next. The caller has to touch() the page afterwards, so that its
 * generation catches up with those marks.
 */
#include "ground/page_cells.h"

#include <algorithm>
#include <cstring>

namespace zembriol {

namespace {

bool inside_grid(int row, int column) { return row >= 1 && row <= grid_rows && column >= 1 && column <= grid_columns; }

ColorIndex* cell_origin(Page& page, int row, int column)
{
    return &page.at((column - 1) * cell_width, (row - 1) * cell_height);
}

// Index of the row's first pixel: row 2 starts at 1 * 16 * 640 = 10240.
std::size_t row_offset(int row) { return static_cast<std::size_t>((row - 1) * cell_height * page_width); }

constexpr std::size_t row_pixels = static_cast<std::size_t>(cell_height * page_width);

}

void paint_glyph(Page& page, int row, int column, Glyph const& glyph, ColorIndex color)
{
    if (!inside_grid(row, column))
        return;
    page.mark_cells(row, column, column);
    ColorIndex* line = cell_origin(page, row, column);
    for (std::uint8_t bits : glyph) {
        // Bit 7 is the leftmost pixel, so x = 0 tests 0x80 and x = 7 tests 0x01.
        for (int x = 0; x < cell_width; ++x)
            line[x] = (bits & (0x80 >> x)) ? color : ColorIndex { 0 };
        line += page_width;
    }
}

// A second call with the same arguments restores the cell, since XOR with one colour twice cancels
// out.
void xor_glyph(Page& page, int row, int column, Glyph const& glyph, ColorIndex color)
{
    if (!inside_grid(row, column))
        return;
    page.mark_cells(row, column, column);
    ColorIndex* line = cell_origin(page, row, column);
    for (std::uint8_t bits : glyph) {
        for (int x = 0; x < cell_width; ++x) {
            if (bits & (0x80 >> x))
                line[x] = static_cast<ColorIndex>(line[x] ^ color);
        }
        line += page_width;
    }
}

void clear_text_rows(Page& page, int first, int last)
{
    first = std::max(first, 1);
    last = std::min(last, grid_rows);
    if (first > last)
        return;
    auto begin = page.pixels.begin() + static_cast<std::ptrdiff_t>(row_offset(first));
    auto end = page.pixels.begin() + static_cast<std::ptrdiff_t>(row_offset(last) + row_pixels);
    std::fill(begin, end, ColorIndex { 0 });
    page.mark_rows(first, last);
}

void scroll_text_rows(Page& page, int first, int last)
{
    first = std::max(first, 1);
    last = std::min(last, grid_rows);
    if (first > last)
        return;
    if (first < last) {
        // Source and destination overlap by all but one row, which memmove allows and memcpy does
        // not. For rows 1 to 30 it copies 29 rows.
        std::memmove(page.pixels.data() + row_offset(first), page.pixels.data() + row_offset(first + 1),
            row_pixels * static_cast<std::size_t>(last - first));
        page.mark_rows(first, last);
    }
    clear_text_rows(page, last, last);
}

}
