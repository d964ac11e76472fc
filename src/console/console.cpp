#include "console/console.h"

#include <algorithm>

#include "ground/font.h"
#include "ground/page_cells.h"
#include "ground/run_time_error.h"

namespace zembriol {

namespace {

constexpr std::uint8_t full_block = 219;
constexpr std::uint8_t lower_half_block = 220;
constexpr PixelPoint page_centre { 320, 240 };

[[noreturn]] void illegal_function_call(FailingStep where)
{
    throw RunTimeError(error_code::illegal_function_call, where);
}

}

Console::Console(Host& host)
    : m_host(host)
{
}

void Console::set_startup_display(int text_mode, TextCell cursor)
{
    m_mode = text_mode;
    // A start-up text mode may have more rows than the page's grid; the
    // cursor is kept inside it so that later text stays on the page.
    m_cursor_row = std::clamp(cursor.row, 1, grid_rows);
    m_cursor_column = std::clamp(cursor.column, 1, grid_columns);
    m_page.display_cursor = { m_cursor_row, m_cursor_column };
}

void Console::set_redirection(bool input_redirected, bool output_redirected)
{
    m_input_redirected = input_redirected;
    m_output_redirected = output_redirected;
}

void Console::set_screen_mode(int mode)
{
    if (mode != graphics_mode)
        illegal_function_call(FailingStep("console: screen mode"));
    if (m_mode == graphics_mode)
        return;
    if (!m_host.can_show_graphics_page())
        illegal_function_call(FailingStep("console: graphics page"));
    // The host may still fail to open its display; it does so before any
    // field changes, so that the Console stays in the start-up text mode and
    // a report of the failure reaches the screen the user can see.
    m_host.show_graphics_page(m_page);

    m_mode = graphics_mode;
    m_page.pixels.fill(0);
    m_page.palette = default_palette;
    m_columns = grid_columns;
    m_window_top = 1;
    m_window_bottom = grid_rows - 1;
    m_last_row = grid_rows;
    m_current_color = 15;
    m_clip_rect = {};
    m_last_point = page_centre;
    m_cursor_shape = CursorShape::hidden;
    m_display_used = true;
    if (m_key_line_shown)
        draw_key_line();
    m_page.display_cursor = { m_cursor_row, m_cursor_column };
    m_page.touch();
}

void Console::set_color(int color)
{
    if (color < 0 || color > 15)
        illegal_function_call(FailingStep("console: colour"));
    m_current_color = static_cast<ColorIndex>(color);
}

void Console::locate(int row, int column)
{
    bool row_in_window = row >= m_window_top && row <= m_window_bottom;
    bool row_is_free_last_row = row == m_last_row && !m_key_line_shown;
    if (!(row_in_window || row_is_free_last_row) || column < 1 || column > m_columns)
        illegal_function_call(FailingStep("console: locate"));
    erase_cursor_glyph();
    m_cursor_row = row;
    m_cursor_column = column;
    m_page.display_cursor = { row, column };
    m_page.touch();
}

void Console::move_cursor(int row, int column)
{
    erase_cursor_glyph();
    m_cursor_row = row;
    m_cursor_column = column;
}

void Console::clear_screen()
{
    m_page.pixels.fill(0);
    m_cursor_shape = CursorShape::hidden;  // its pixels went with the page
    if (m_key_line_shown)
        draw_key_line();
    m_last_point = page_centre;
    m_cursor_row = m_window_top;
    m_cursor_column = 1;
    m_page.display_cursor = { m_cursor_row, m_cursor_column };
    m_display_used = true;
    m_page.touch();
}

void Console::show_cursor(CursorShape shape)
{
    erase_cursor_glyph();
    if (shape == CursorShape::hidden)
        return;
    m_cursor_glyph_code = shape == CursorShape::insert ? lower_half_block : full_block;
    m_cursor_glyph_color = m_current_color;
    m_cursor_glyph_cell = { m_cursor_row, std::min(m_cursor_column, m_columns) };
    xor_glyph(m_page, m_cursor_glyph_cell.row, m_cursor_glyph_cell.column, vga_font()[m_cursor_glyph_code],
        m_cursor_glyph_color);
    m_cursor_shape = shape;
    m_page.display_cursor = m_cursor_glyph_cell;
    m_display_used = true;
    m_page.touch();
}

void Console::hide_cursor() { erase_cursor_glyph(); }

// The remembered glyph drawn once more in exclusive-or, with the colour it
// was drawn in, gives the cell back as it was.
void Console::erase_cursor_glyph()
{
    if (m_cursor_shape == CursorShape::hidden)
        return;
    xor_glyph(m_page, m_cursor_glyph_cell.row, m_cursor_glyph_cell.column, vga_font()[m_cursor_glyph_code],
        m_cursor_glyph_color);
    m_cursor_shape = CursorShape::hidden;
    m_page.touch();
}

void Console::beep() { m_host.beep(); }

bool Console::key_line_shown() const { return m_key_line_shown; }

void Console::set_key_line_shown(bool shown)
{
    erase_cursor_glyph();  // the row may hold it; redrawing it opaque would leave a stale glyph
    m_key_line_shown = shown;
    if (shown)
        draw_key_line();
    else
        clear_text_rows(m_page, m_last_row, m_last_row);
    m_page.touch();
}

// Ten 8-column labels: the key number, then the key's text (none in this
// system), then a blank. Keys 1-9 take one column, key 10 two.
void Console::draw_key_line()
{
    clear_text_rows(m_page, m_last_row, m_last_row);
    for (int key = 1; key <= 10; ++key) {
        int column = 8 * (key - 1) + 1;
        if (key < 10) {
            paint_cell(m_last_row, column, static_cast<std::uint8_t>('0' + key), m_current_color);
        } else {
            paint_cell(m_last_row, column, '1', m_current_color);
            paint_cell(m_last_row, column + 1, '0', m_current_color);
        }
    }
}

void Console::paint_cell(int row, int column, std::uint8_t code, ColorIndex color)
{
    paint_glyph(m_page, row, column, vga_font()[code], color);
}

int Console::mode() const { return m_mode; }
Page const& Console::page() const { return m_page; }
Page& Console::page() { return m_page; }
int Console::cursor_row() const { return m_cursor_row; }
int Console::cursor_column() const { return m_cursor_column; }
ColorIndex Console::current_color() const { return m_current_color; }
int Console::window_top() const { return m_window_top; }
int Console::window_bottom() const { return m_window_bottom; }
int Console::last_row() const { return m_last_row; }
int Console::columns() const { return m_columns; }
TextCell Console::display_cursor() const { return m_page.display_cursor; }
CursorShape Console::cursor_shape() const { return m_cursor_shape; }
bool Console::display_used() const { return m_display_used; }
void Console::mark_display_used() { m_display_used = true; }
bool Console::output_redirected() const { return m_output_redirected; }
bool Console::input_redirected() const { return m_input_redirected; }
bool Console::printer_echo() const { return m_printer_echo; }
void Console::set_printer_echo(bool on) { m_printer_echo = on; }
ClipRect Console::clip_rect() const { return m_clip_rect; }
PixelPoint Console::last_point() const { return m_last_point; }
void Console::set_last_point(PixelPoint point) { m_last_point = point; }
Host& Console::host() { return m_host; }

int compare_text(std::string_view a, std::string_view b)
{
    // The character traits of char compare as unsigned char, as memcmp does.
    return a.compare(b);
}

}
