#pragma once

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
// first_row + rows - 1 on its top rows, columns 1 to `columns`.
struct Viewport {
    int first_row { 1 };
    int rows { grid_rows };
    int columns { grid_columns };

    bool whole() const { return rows == grid_rows && columns == grid_columns; }
    bool operator==(Viewport const&) const = default;
};

// All of the grid when the terminal holds it. Otherwise the rows that fit
// above a one-line notice, scrolled by whole rows from `previous` no more
// than it takes to bring `cursor_row` into view.
Viewport viewport_for(TerminalSize size, int cursor_row, Viewport const& previous);

// The notice below a partial view: the terminal's size, the size the page
// needs and the rows shown, in the longest wording that fits the width.
std::string size_notice(TerminalSize size, Viewport const& view);

}
