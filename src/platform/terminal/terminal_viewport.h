#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "ground/page.h"

namespace zembriol {

struct TerminalSize {
    int columns { 0 };
    int rows { 0 };
    bool operator==(TerminalSize const&) const = default;
};

// The terminal can hold the 80x30 grid. A terminal that reports no size
// is taken to be large enough.
bool holds_grid(TerminalSize size);

// The part of the grid a terminal shows: rows first_row to
// first_row + rows - 1 and columns first_column to
// first_column + columns - 1, on its top left.
struct Viewport {
    int first_row { 1 };
    int rows { grid_rows };
    int columns { grid_columns };
    int first_column { 1 };

    bool whole() const { return rows == grid_rows && columns == grid_columns; }
    bool holds(TextCell cell) const;
    bool operator==(Viewport const&) const = default;
};

// Which cells of the grid hold a character of text (not a blank, not
// drawing): 1 or 0, row by row.
using WrittenCells = std::array<std::uint8_t, grid_columns * grid_rows>;

// All of the grid when the terminal holds it. Otherwise the rows that fit
// above a one-line notice, and the columns that fit, placed so that the
// cursor's cell is in view. `kept` stays while it holds the cursor, and
// in the direction the cursor has not left it; otherwise, of the places
// that hold the cursor the one that shows the most of the page's text
// (whole texts first, then cells of text), the nearest to `previous`
// among equals.
// Rows move by whole rows, columns by blocks of half the width; a new
// place leaves an eighth of its width free to the cursor's right where it
// can, for what is typed next.
Viewport viewport_for(TerminalSize size, TextCell cursor, WrittenCells const& written,
    std::optional<Viewport> const& kept, Viewport const& previous);

// The notice below a partial view: the terminal's size, the size the page
// needs and the rows (and columns) shown, in the longest wording that fits
// the width.
std::string size_notice(TerminalSize size, Viewport const& view);

}
