#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "ground/page.h"
#include "platform/terminal/terminal_ascii.h"

namespace zembriol {

// How one text cell of the page looks in a terminal cell: one character
// (UTF-8) in a foreground colour on a background colour.
struct CellLook {
    std::array<char, 4> text { ' ' };
    std::uint8_t length { 1 };
    Rgb6 foreground {};
    Rgb6 background {};

    std::string_view characters() const { return { text.data(), length }; }
    bool blank() const { return length == 1 && text[0] == ' '; }
    bool operator==(CellLook const&) const = default;
};

// The cell at (row, column), 1-based: a glyph in one colour on colour 0 is
// that character; a cell with drawing in it the block or braille character
// nearest its 8x16 pixels, in its most frequent colour; a blank cell a
// blank on colour 0.
// With CharacterSet::ascii, every character is its nearest ASCII one.
CellLook look_of_cell(Page const& page, int row, int column, CharacterSet characters = CharacterSet::utf8);

}
