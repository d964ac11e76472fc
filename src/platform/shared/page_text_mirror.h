#pragma once

#include <array>
#include <string>
#include <vector>

#include "ground/page.h"

namespace zembriol {

// The page as text for someone who cannot see it (a screen reader): its
// 30 rows as UTF-8 lines, and what is new on it, in reading order, to be
// announced. What a person types is not announced key by key: the row the
// cursor stays on is announced when the cursor comes to it (a prompt) and
// again once it leaves it (the line as typed, when Enter was pressed).
class PageTextMirror {
public:
    struct Update {
        bool rows_changed { false };
        std::vector<std::string> announcements;
    };

    Update update(Page const& page);
    // Each row's characters, drawing and blanks as spaces, without the
    // spaces at its end.
    std::array<std::string, grid_rows> const& rows() const { return m_rows; }
    // The rows, one a line, the empty ones left out.
    std::string text() const;

private:
    std::array<std::string, grid_rows> m_rows;
    std::array<std::string, grid_rows> m_announced;
    int m_cursor_row { 0 };
};

// The characters of a row of the page: glyphs and characters in reverse as
// themselves, blanks, drawing and the editing cursor on a blank as spaces,
// the spaces at the end left out.
std::string row_text(Page const& page, int row);

}
