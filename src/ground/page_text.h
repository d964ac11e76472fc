#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ground/font.h"
#include "ground/page.h"

namespace zembriol {

// What a text cell of the page holds when read back: a glyph of the font in
// one colour on colour 0 (the lowest matching code), a blank cell, or
// anything else (drawing, mixed colours).
struct CellReading {
    enum class Kind { blank, glyph, other };
    Kind kind { Kind::blank };
    std::uint8_t code { 32 };  // for a glyph
    ColorIndex color { 0 };  // for a glyph
};

CellReading read_cell(Page const& page, int row, int column);

// The code whose glyph is exactly these bits, if any (the lowest such code).
std::optional<std::uint8_t> glyph_code(Glyph const& bits);

// The characters of `length` cells from (row, column) as code page 437
// bytes: a blank cell reads as ' ', an unreadable one as '?'. For tests and
// the pictures.
std::string read_text(Page const& page, int row, int column, int length);

// Code page 437 to UTF-8, codes 1-31 and 127 as their pictured symbols.
std::string cp437_to_utf8(std::uint8_t code);

}
