#pragma once

#include <cstdint>
#include <optional>

#include "ground/page.h"

namespace zembriol {

// What a cell of drawing (a cell that holds no glyph in one colour on
// colour 0) looks like, in the terms a character can show: the directions
// its lines leave it in, a diagonal, a filled area or a speck.
struct CellDrawing {
    enum class Kind { lines, rising, falling, filled, shaded, speck };
    Kind kind { Kind::speck };
    // For lines: the neighbours the lines run on into.
    bool up { false };
    bool down { false };
    bool left { false };
    bool right { false };
    ColorIndex color { 0 };  // the most frequent colour other than 0

    bool operator==(CellDrawing const&) const = default;
};

CellDrawing read_drawing(Page const& page, int row, int column);

// A cell in one colour whose pixels of colour 0 form a glyph: a character
// in reverse, as the editing cursor standing on a letter shows it. The code
// (never a blank, a full block or code 0) and its colour.
struct ReversedGlyph {
    std::uint8_t code;
    ColorIndex color;
};
std::optional<ReversedGlyph> read_reversed_glyph(Page const& page, int row, int column);

// The box-drawing or block character that draws `drawing`: light lines
// (U+2500 block), diagonals, a full block, a shade or a middle dot. All of
// them are in the Linux console's fonts.
char32_t box_character(CellDrawing const& drawing);

// The ASCII character that draws `drawing`: - | + / \ # .
char ascii_character(CellDrawing const& drawing);

}
