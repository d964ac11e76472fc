#pragma once

#include <array>
#include <optional>
#include <string>

#include "ground/page.h"
#include "platform/terminal/terminal_ascii.h"
#include "platform/terminal/terminal_cells.h"
#include "platform/terminal/terminal_colors.h"
#include "platform/terminal/terminal_viewport.h"

namespace zembriol {

// What the terminal shows of the page, and the bytes that bring it up to
// date: only the cells that changed, with cursor moves and colour changes
// only where they are needed. The caller writes the bytes in one go.
class TerminalScreen {
public:
    explicit TerminalScreen(ColorMode mode, CharacterSet characters = CharacterSet::utf8);

    // Appends what turns the shown grid into `page` on a terminal of `size`;
    // the first time, after forget() and when the view moves, the whole
    // screen is cleared and drawn; otherwise only the cells the page marks
    // as changed since the last render are looked at. A terminal smaller
    // than the grid shows the rows around the display cursor, with a notice
    // on the row below.
    void render(Page const& page, TerminalSize size, std::string& out);
    // The terminal's contents are unknown (resized, resumed, left).
    void forget();

private:
    void clear(std::string& out);
    void draw_cell(int row, int column, CellLook const& cell, std::string& out);
    void move_to(int row, int column, std::string& out);
    void set_colors(CellLook const& cell, std::string& out);

    void draw_notice(TerminalSize size, std::string& out);
    Viewport choose_view(Page const& page, TerminalSize size);
    bool touched_since_render(Page const& page, int row, int column) const;

    ColorMode m_mode;
    CharacterSet m_characters;
    Viewport m_view;
    bool m_view_chosen { false };  // for the screen the page shows now
    std::array<std::uint8_t, grid_columns * grid_rows> m_written_codes {};  // 0: no character
    TextCell m_cursor_shown {};
    std::array<CellLook, grid_columns * grid_rows> m_shown {};
    bool m_shown_valid { false };
    Page const* m_page { nullptr };  // the page last rendered
    std::uint64_t m_rendered_generation { 0 };  // its generation then
    // Where the terminal's cursor stands (0: not known, e.g. a wrap pending)
    // and its colours, while the terminal is ours.
    int m_cursor_row { 0 };
    int m_cursor_column { 0 };
    std::optional<Rgb6> m_foreground;
    std::optional<Rgb6> m_background;
};

}
