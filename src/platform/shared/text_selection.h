#pragma once

#include <optional>
#include <string>

#include "ground/page.h"

namespace zembriol {

// A selection of text cells made with the mouse, as terminals make it: from
// the cell where the button went down to the cell under the pointer, in
// reading order (the rest of the first row, whole rows between, the start
// of the last row). The page is never changed for it: a display draws the
// selected cells inverted over the page it shows.
class TextSelection {
public:
    // The button went down on a cell: a new selection of that cell alone.
    void start(TextCell cell);
    // The pointer moved to a cell while the button is held.
    void extend(TextCell cell);
    // Exactly these cells, first to last in reading order.
    void select(TextCell first, TextCell last);
    void clear() { m_anchor.reset(); }

    bool empty() const { return !m_anchor.has_value(); }
    bool contains(int row, int column) const;
    // Grows each time the selected cells change, so a display knows when to draw again.
    unsigned generation() const { return m_generation; }

    // The selected text as UTF-8: each cell's character (a blank cell, or
    // one that holds no character of the font, as a space), each row's
    // trailing blanks dropped, rows joined by line feeds.
    std::string text(Page const& page) const;

private:
    std::pair<TextCell, TextCell> ordered() const;

    std::optional<TextCell> m_anchor;
    TextCell m_head {};
    unsigned m_generation { 0 };
};

// The number shown around a cell, with its separators: the digits, points
// and commas on either side, a sign just before them, no point or comma at
// its ends. nullopt when the cell holds no digit or separator of one.
std::optional<std::pair<TextCell, TextCell>> number_around(Page const& page, TextCell cell);

// The cell under a point of the page (0..639, 0..479); nullopt off the page.
std::optional<TextCell> cell_at_page_point(int x, int y);

}
