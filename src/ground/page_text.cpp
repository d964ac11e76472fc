/*
 * Reads characters back from the page's pixels: the lit pixels of a cell are rebuilt into glyph
 * bits, which are then looked up in a sorted index of the font. read_text repeats this along a row
 * and gives one byte per cell, and cp437_to_utf8 turns such a byte into UTF-8.
 */
#include "ground/page_text.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "ground/cp437.h"
#include "ground/font.h"
#include "ground/utf8.h"

namespace zembriol {

namespace {

using GlyphIndex = std::vector<std::pair<Glyph, std::uint8_t>>;

// Every glyph of the font with its code, sorted by the glyph's bytes and
// then by code, so that the first match is the lowest code.
GlyphIndex const& glyph_index()
{
    // Built on the first call and kept, so the font is sorted once and later cell reads cost only
    // a binary search.
    static GlyphIndex const index = [] {
        GlyphIndex entries;
        auto const& font = vga_font();
        for (int code = 0; code < 256; ++code)
            entries.emplace_back(font[static_cast<std::size_t>(code)], static_cast<std::uint8_t>(code));
        std::sort(entries.begin(), entries.end());
        return entries;
    }();
    return index;
}

}

CellReading read_cell(Page const& page, int row, int column)
{
    if (row < 1 || row > grid_rows || column < 1 || column > grid_columns)
        return { CellReading::Kind::other, 0, 0 };
    Glyph bits {};
    ColorIndex color = 0;
    ColorIndex const* line = page.pixels.data() + (row - 1) * cell_height * page_width + (column - 1) * cell_width;
    for (auto& byte : bits) {
        for (int x = 0; x < cell_width; ++x) {
            ColorIndex pixel = line[x];
            if (pixel == 0)
                continue;
            // Colour 0 means that no lit pixel has been met yet; after the first one, a different
            // non-zero colour makes the cell unreadable.
            if (color != 0 && pixel != color)
                return { CellReading::Kind::other, 0, 0 };
            color = pixel;
            byte = static_cast<std::uint8_t>(byte | (0x80 >> x));
        }
        line += page_width;
    }
    // A cell without lit pixels is blank before the font is consulted, so a code whose glyph is
    // empty is never reported as a glyph.
    if (color == 0)
        return {};
    auto const& index = glyph_index();
    // Code 0 is the smallest partner for these bits, so the search lands on the first entry that
    // has them, which carries the lowest code.
    auto found = std::lower_bound(index.begin(), index.end(), std::pair<Glyph, std::uint8_t> { bits, 0 });
    if (found == index.end() || found->first != bits)
        return { CellReading::Kind::other, 0, 0 };
    return { CellReading::Kind::glyph, found->second, color };
}

std::string read_text(Page const& page, int row, int column, int length)
{
    std::string text;
    for (int i = 0; i < length; ++i) {
        CellReading cell = read_cell(page, row, column + i);
        switch (cell.kind) {
        case CellReading::Kind::blank:
            text += ' ';
            break;
        case CellReading::Kind::glyph:
            text += static_cast<char>(cell.code);
            break;
        case CellReading::Kind::other:
            text += '?';
            break;
        }
    }
    return text;
}

std::string cp437_to_utf8(std::uint8_t code)
{
    std::string out;
    append_utf8(out, code == 0 ? U' ' : cp437_unicode[code]);
    return out;
}

}
