#pragma once

#include <array>
#include <string>

#include "ground/page.h"

namespace zembriol {

// The page written as a teletype writes it, for a terminal that cannot
// address the screen and for screen readers: each row of text once, when
// it is new, as a line in reading order (top to bottom, a row's texts as
// the page shows them side by side); the cursor's row last, as a prompt
// left open on its line, for the terminal to echo what is typed there and
// the Enter that ends it. The page's own echo of that line is not written
// again. UTF-8 and LF; nothing else.
class PageTeletype {
public:
    // What to write for the page as it stands at a wait for the user.
    std::string update(Page const& page);
    // A line came from the terminal: its echo ended the open prompt's line.
    void line_entered() { m_prompt_open = false; }
    // What is still to write when the program ends: the end of an open
    // prompt's line.
    std::string finish();

private:
    void follow_scrolling(std::array<std::string, grid_rows> const& rows);
    bool typed_after_prompt(int row, std::string const& text) const;

    std::array<std::string, grid_rows> m_written;  // each row's text as last written or echoed
    int m_prompt_row { 0 };  // the row last written as a prompt (0: none)
    int m_prompt_column { 0 };  // where its cursor stood
    bool m_prompt_open { false };  // its line not yet ended
};

}
