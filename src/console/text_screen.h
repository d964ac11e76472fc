#pragma once

#include <cstdint>
#include <string_view>

#include "console/page_pixels.h"
#include "ground/host.h"
#include "ground/page.h"

namespace zembriol {

enum class CursorShape { hidden, normal, insert };

// The glyphs of the two cursor shapes.
inline constexpr std::uint8_t full_block_glyph = 219;  // normal
inline constexpr std::uint8_t lower_half_block_glyph = 220;  // insert

// The text on the page: the 80x30 grid in the current colour, the text
// cursor and its glyph, the scrolling window with the function-key line
// below it, and the teletype that works from the display cursor. Every
// write to the page is one PageChange.
class TextScreen {
public:
    TextScreen(PagePixels& pixels, Host& host);

    void set_startup_cursor(TextCell cursor);
    void reset_for_graphics();  // the graphics page's start: the whole grid, colour 15
    void clear();  // the page blank, the cursor at the window's top

    void set_color(int color);
    void locate(int row, int column);  // checked against the window and the key line
    void move_cursor(int row, int column);  // unchecked, for the line editor
    void show_cursor(CursorShape shape);
    void hide_cursor();
    void beep();

    // The function-key line on the last row.
    bool key_line_shown() const;
    void set_key_line_shown(bool shown);  // flips the flag and redraws the row

    // A text with no control code that fits on the cursor's row, in one
    // pass; false, with nothing written, for any other text.
    bool write_run(std::string_view text);
    void write_char(std::uint8_t code);  // a control code's action, or the glyph
    void write_glyph(std::uint8_t code);  // the glyph of any code
    void end_line();
    void scroll_window();

    // The teletype: from the display cursor over the whole page, all 30
    // rows, in colour 15. The text cursor stays put.
    void teletype_write(std::string_view bytes);

    int cursor_row() const;
    int cursor_column() const;
    ColorIndex current_color() const;
    int window_top() const;
    int window_bottom() const;
    int last_row() const;
    int columns() const;
    TextCell display_cursor() const;
    CursorShape cursor_shape() const;
    bool used() const;  // text reached the page, or the page was cleared

private:
    void draw_text_glyph(std::uint8_t code);  // wrap, draw, advance
    void control_action(std::uint8_t code);
    void erase_cursor_glyph();
    void draw_key_line();
    void paint_cell(int row, int column, std::uint8_t code, ColorIndex color);
    void teletype_next_row();

    PagePixels& m_pixels;  // every pixel write
    Page& m_page;  // the cursor and palette
    Host& m_host;
    int m_cursor_row { 1 };
    int m_cursor_column { 1 };
    ColorIndex m_current_color { 7 };
    int m_window_top { 1 };
    int m_window_bottom { grid_rows - 1 };
    int m_last_row { grid_rows };
    int m_columns { grid_columns };
    bool m_used { false };
    bool m_key_line_shown { false };
    CursorShape m_cursor_shape { CursorShape::hidden };
    TextCell m_cursor_glyph_cell {};  // where the displayed cursor glyph stands
    std::uint8_t m_cursor_glyph_code { full_block_glyph };
    ColorIndex m_cursor_glyph_color { 0 };
};

}
