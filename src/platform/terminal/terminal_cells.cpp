#include "platform/terminal/terminal_cells.h"

#include <algorithm>
#include <optional>

#include "ground/cell_drawing.h"
#include "ground/cp437.h"
#include "ground/font.h"
#include "ground/page_text.h"
#include "ground/utf8.h"
#include "platform/terminal/linux_console.h"

namespace zembriol {

namespace {

// A cell seen in 2x4 regions of 4x4 pixels, the resolution of a braille
// character. Region bit = row * 2 + column.
struct CellPixels {
    std::array<int, 8> region_lit {};  // pixels not colour 0, per region (0-16)
    std::array<int, 16> color_count {};
};

CellPixels cell_pixels(Page const& page, int row, int column)
{
    CellPixels cell;
    int const left = (column - 1) * cell_width, top = (row - 1) * cell_height;
    for (int y = 0; y < cell_height; ++y) {
        for (int x = 0; x < cell_width; ++x) {
            ColorIndex const pixel = page.at(left + x, top + y);
            ++cell.color_count[pixel];
            if (pixel != 0)
                ++cell.region_lit[static_cast<std::size_t>((y / 4) * 2 + x / 4)];
        }
    }
    return cell;
}

ColorIndex dominant_color(CellPixels const& cell)
{
    ColorIndex best = 1;
    for (ColorIndex c = 1; c < 16; ++c) {
        if (cell.color_count[c] > cell.color_count[best])
            best = c;
    }
    return best;
}

struct BlockRow {
    std::uint8_t regions;  // the 2x4 regions the character fills
    char32_t character;
};

// The block characters made of whole 4x4 regions.
// clang-format off
constexpr BlockRow block_rows[] = {
    { 0xFF, U'\u2588' },  // full block
    { 0x0F, U'\u2580' }, { 0xF0, U'\u2584' },  // upper, lower half
    { 0x55, U'\u258C' }, { 0xAA, U'\u2590' },  // left, right half
    { 0x05, U'\u2598' }, { 0x0A, U'\u259D' }, { 0x50, U'\u2596' }, { 0xA0, U'\u2597' },  // one quadrant
    { 0xA5, U'\u259A' }, { 0x5A, U'\u259E' },  // two diagonal quadrants
    { 0xF5, U'\u2599' }, { 0x5F, U'\u259B' }, { 0xAF, U'\u259C' }, { 0xFA, U'\u259F' },  // three quadrants
    { 0xC0, U'\u2582' }, { 0xFC, U'\u2586' },  // lower quarter, lower three quarters
};
// clang-format on

// A cell of filled areas: every region clearly full or clearly empty, in
// the shape of a block character. Line work fits no block and goes to
// braille, whose dots keep even a one-pixel line.
std::optional<char32_t> block_character(CellPixels const& cell)
{
    constexpr int full = 12, empty = 4;
    std::uint8_t regions = 0;
    for (std::size_t i = 0; i < cell.region_lit.size(); ++i) {
        int const lit = cell.region_lit[i];
        if (lit > empty && lit < full)
            return std::nullopt;
        if (lit >= full)
            regions = static_cast<std::uint8_t>(regions | (1u << i));
    }
    for (auto const& row : block_rows) {
        if (row.regions == regions)
            return row.character;
    }
    return std::nullopt;
}

// Braille dots by region: dots 1-3 and 7 are the left column, 4-6 and 8 the right.
constexpr std::array<std::uint8_t, 8> braille_dot = { 0x01, 0x08, 0x02, 0x10, 0x04, 0x20, 0x40, 0x80 };

char32_t braille_character(CellPixels const& cell)
{
    unsigned dots = 0;
    for (std::size_t i = 0; i < cell.region_lit.size(); ++i) {
        if (cell.region_lit[i] > 0)
            dots |= braille_dot[i];
    }
    return U'\u2800' + dots;
}

CellLook look(char32_t character, Rgb6 foreground, Rgb6 background)
{
    CellLook cell;
    cell.length = static_cast<std::uint8_t>(encode_utf8(character, cell.text).size());
    cell.foreground = foreground;
    cell.background = background;
    return cell;
}

// The character of a code page 437 code in the terminal's character set:
// on the Linux console only what its fonts hold, the rest as ASCII.
std::string character_text(std::uint8_t code, CharacterSet characters)
{
    if (characters == CharacterSet::ascii
        || (characters == CharacterSet::linux_console && !linux_console_has(cp437_unicode[code])))
        return std::string(1, ascii_of_cp437(code));
    return cp437_to_utf8(code);
}

CellLook text_look(std::string const& text, Rgb6 foreground, Rgb6 background)
{
    CellLook cell;
    cell.length = static_cast<std::uint8_t>(std::min(text.size(), cell.text.size()));
    std::copy_n(text.begin(), cell.length, cell.text.begin());
    cell.foreground = foreground;
    cell.background = background;
    return cell;
}

CellLook drawing_look(Page const& page, int row, int column, CharacterSet characters)
{
    Rgb6 const paper = page.palette[0];
    auto const cell = cell_pixels(page, row, column);
    if (characters == CharacterSet::utf8) {
        if (auto block = block_character(cell))
            return look(*block, page.palette[dominant_color(cell)], paper);
    }
    // A character in reverse, such as the editing cursor standing on a letter.
    if (auto const reversed = read_reversed_glyph(page, row, column))
        return text_look(character_text(reversed->code, characters), paper, page.palette[reversed->color]);
    if (characters == CharacterSet::utf8)
        return look(braille_character(cell), page.palette[dominant_color(cell)], paper);
    // Lines as box drawing or ASCII, which every console font holds.
    auto const drawing = read_drawing(page, row, column);
    Rgb6 const ink = page.palette[drawing.color];
    if (characters == CharacterSet::ascii)
        return look(static_cast<char32_t>(ascii_character(drawing)), ink, paper);
    return look(box_character(drawing), ink, paper);
}

}

CellLook look_of_cell(Page const& page, int row, int column, CharacterSet characters)
{
    auto const reading = read_cell(page, row, column);
    switch (reading.kind) {
    case CellReading::Kind::blank:
        break;
    case CellReading::Kind::glyph:
        return text_look(character_text(reading.code, characters), page.palette[reading.color], page.palette[0]);
    case CellReading::Kind::other:
        return drawing_look(page, row, column, characters);
    }
    // A blank shows only its background; its foreground is fixed so that
    // blanks compare equal.
    CellLook cell;
    cell.foreground = page.palette[0];
    cell.background = page.palette[0];
    return cell;
}

}
