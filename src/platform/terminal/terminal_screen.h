#pragma once

#include <array>
#include <optional>
#include <string>

#include "ground/page.h"
#include "platform/terminal/terminal_cells.h"
#include "platform/terminal/terminal_colors.h"

namespace zembriol {

struct TerminalSize {
    int columns { 0 };
    int rows { 0 };
    bool operator==(TerminalSize const&) const = default;
};

// The terminal can hold the 80x30 grid. A terminal that reports no size
// is taken to be large enough.
bool holds_grid(TerminalSize size);

// What the terminal shows of the page, and the bytes that bring it up to
// date: only the cells that changed, with cursor moves and colour changes
// only where they are needed. The caller writes the bytes in one go.
class TerminalScreen {
public:
    explicit TerminalScreen(ColorMode mode);

    // Appends what turns the shown grid into `page`; the first time, and
    // after forget(), the whole screen is cleared and drawn.
    void render(Page const& page, std::string& out);
    // Clears the screen and puts `notice` (cut to the width) on its first row.
    void render_notice(std::string const& notice, TerminalSize size, std::string& out);
    // The terminal's contents are unknown (resized, resumed, left).
    void forget();

private:
    void clear(std::string& out);
    void draw_cell(int row, int column, CellLook const& cell, std::string& out);
    void move_to(int row, int column, std::string& out);
    void set_colors(CellLook const& cell, std::string& out);

    ColorMode m_mode;
    std::array<CellLook, grid_columns * grid_rows> m_shown {};
    bool m_shown_valid { false };
    // Where the terminal's cursor stands (0: not known, e.g. a wrap pending)
    // and its colours, while the terminal is ours.
    int m_cursor_row { 0 };
    int m_cursor_column { 0 };
    std::optional<Rgb6> m_foreground;
    std::optional<Rgb6> m_background;
};

}
