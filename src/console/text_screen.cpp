/*
 * Keeps a text cursor on a grid of cells and turns text and control codes into glyphs, clears and
 * scrolls made through PagePixels. write_char sends a code to control_action or draw_text_glyph;
 * both use end_line for a new row, which scrolls the window at its bottom. The last row lies below
 * the window and holds the key line when that is shown. A visible cursor is a glyph drawn in
 * exclusive-or, so it is erased before the cells or the cursor position change.
 * m_page.display_cursor is a separate position that may lag behind the text cursor.
 */
#include "console/text_screen.h"

#include <algorithm>

#include "console/control_codes.h"
#include "console/page_change.h"
#include "ground/font.h"
#include "ground/run_time_error.h"

namespace zembriol {

namespace {

using namespace control_code;

[[noreturn]] void illegal_function_call(FailingStep where)
{
    throw RunTimeError(error_code::illegal_function_call, where);
}

// Codes below 32 that fail this test are drawn as glyphs by write_char. write_run is stricter and
// turns away text holding any code below 32.
bool is_control_action(std::uint8_t code)
{
    return code == bell || (code >= tab && code <= carriage_return) || (code >= cursor_right && code <= cursor_down);
}

}

TextScreen::TextScreen(PagePixels& pixels, Host& host)
    : m_pixels(pixels)
    , m_page(pixels.page())
    , m_host(host)
{
}

void TextScreen::set_startup_cursor(TextCell cursor)
{
    // A start-up text mode may have more rows than the page's grid; the
    // cursor is kept inside it so that later text stays on the page.
    m_cursor_row = std::clamp(cursor.row, 1, grid_rows);
    m_cursor_column = std::clamp(cursor.column, 1, grid_columns);
    m_page.display_cursor = { m_cursor_row, m_cursor_column };
}

void TextScreen::reset_for_graphics()
{
    // Marks the page changed when the function returns, after the pixels, the palette and the
    // display cursor have all been set.
    PageChange change { m_page };
    m_pixels.clear_page();
    m_page.palette = default_palette;
    m_columns = grid_columns;
    m_window_top = 1;
    m_window_bottom = grid_rows - 1;
    // The last row and the colour must be set before draw_key_line, which paints with both.
    m_last_row = grid_rows;
    m_current_color = 15;
    m_cursor_shape = CursorShape::hidden;
    m_used = true;
    if (m_key_line_shown)
        draw_key_line();
    m_page.display_cursor = { m_cursor_row, m_cursor_column };
}

void TextScreen::clear()
{
    PageChange change { m_page };
    m_pixels.clear_page();
    m_cursor_shape = CursorShape::hidden;  // its pixels went with the page
    m_page.cursor_shown = false;
    if (m_key_line_shown)
        draw_key_line();
    m_cursor_row = m_window_top;
    m_cursor_column = 1;
    m_page.display_cursor = { m_cursor_row, m_cursor_column };
    m_used = true;
}

void TextScreen::set_color(int color)
{
    if (color < 0 || color > 15)
        illegal_function_call(FailingStep("console: colour"));
    m_current_color = static_cast<ColorIndex>(color);
}

void TextScreen::locate(int row, int column)
{
    bool row_in_window = row >= m_window_top && row <= m_window_bottom;
    // The last row is outside the window, so it can be chosen only while no key line occupies it.
    bool row_is_free_last_row = row == m_last_row && !m_key_line_shown;
    if (!(row_in_window || row_is_free_last_row) || column < 1 || column > m_columns)
        illegal_function_call(FailingStep("console: locate"));
    // Comes after the check, so a refused position leaves the screen and the cursor as they were.
    erase_cursor_glyph();
    PageChange change { m_page };
    m_cursor_row = row;
    m_cursor_column = column;
    m_page.display_cursor = { row, column };
}

// Takes the position unchecked and leaves m_page.display_cursor alone; the next drawn glyph or
// show_cursor brings that up to date.
void TextScreen::move_cursor(int row, int column)
{
    erase_cursor_glyph();
    m_cursor_row = row;
    m_cursor_column = column;
}

void TextScreen::show_cursor(CursorShape shape)
{
    // An old glyph must go first: its cell and colour are about to be overwritten, and without
    // them it could not be undone.
    erase_cursor_glyph();
    if (shape == CursorShape::hidden)
        return;
    PageChange change { m_page };
    m_cursor_glyph_code = shape == CursorShape::insert ? lower_half_block_glyph : full_block_glyph;
    m_cursor_glyph_color = m_current_color;
    // After a full row the cursor column is one past the end, for example 81 of 80; the glyph is
    // then shown in column 80.
    m_cursor_glyph_cell = { m_cursor_row, std::min(m_cursor_column, m_columns) };
    m_pixels.xor_glyph(
        m_cursor_glyph_cell.row, m_cursor_glyph_cell.column, vga_font()[m_cursor_glyph_code], m_cursor_glyph_color);
    m_cursor_shape = shape;
    m_page.display_cursor = m_cursor_glyph_cell;
    m_page.cursor_shown = true;
    m_used = true;
}

void TextScreen::hide_cursor() { erase_cursor_glyph(); }

// The remembered glyph drawn once more in exclusive-or, with the colour it
// was drawn in, gives the cell back as it was.
void TextScreen::erase_cursor_glyph()
{
    // The shape doubles as the record of whether a glyph is on the page. Without this test a
    // second erase would draw the glyph again.
    if (m_cursor_shape == CursorShape::hidden)
        return;
    PageChange change { m_page };
    m_pixels.xor_glyph(
        m_cursor_glyph_cell.row, m_cursor_glyph_cell.column, vga_font()[m_cursor_glyph_code], m_cursor_glyph_color);
    m_cursor_shape = CursorShape::hidden;
    m_page.cursor_shown = false;
}

void TextScreen::beep() { m_host.beep(); }

bool TextScreen::key_line_shown() const { return m_key_line_shown; }

void TextScreen::set_key_line_shown(bool shown)
{
    erase_cursor_glyph();  // the row may hold it; redrawing it opaque would leave a stale glyph
    PageChange change { m_page };
    m_key_line_shown = shown;
    if (shown)
        draw_key_line();
    else
        m_pixels.clear_text_rows(m_last_row, m_last_row);
}

// Ten 8-column labels: the key number, then the key's text (none in this
// system), then a blank. Keys 1-9 take one column, key 10 two.
void TextScreen::draw_key_line()
{
    m_pixels.clear_text_rows(m_last_row, m_last_row);
    for (int key = 1; key <= 10; ++key) {
        // Key 1 starts at column 1, key 2 at 9, and key 10 at 8 * 9 + 1 = 73, so its two digits
        // take columns 73 and 74.
        int column = 8 * (key - 1) + 1;
        if (key < 10) {
            paint_cell(m_last_row, column, static_cast<std::uint8_t>('0' + key), m_current_color);
        } else {
            paint_cell(m_last_row, column, '1', m_current_color);
            paint_cell(m_last_row, column + 1, '0', m_current_color);
        }
    }
}

void TextScreen::paint_cell(int row, int column, std::uint8_t code, ColorIndex color)
{
    m_pixels.paint_glyph(row, column, vga_font()[code], color);
}

// A false result means that nothing was drawn or moved, so the caller still has the whole text to
// write.
bool TextScreen::write_run(std::string_view text)
{
    bool has_control = false;
    // The cast keeps bytes of 128 and up from counting as negative, and so as control codes, where
    // char is signed.
    for (char c : text)
        has_control = has_control || static_cast<std::uint8_t>(c) < 32;
    // With 80 columns, three characters at column 78 fit, since 77 + 3 = 80, and leave the cursor
    // at 81. From there even one more character is refused.
    bool fits = m_cursor_column - 1 + static_cast<int>(text.size()) <= m_columns;
    if (has_control || !fits)
        return false;
    // One pass: the text stays within the row, so no wrap, scroll or control
    // action can happen, and the end state is that of writing byte by byte.
    erase_cursor_glyph();
    PageChange change { m_page };
    auto const& font = vga_font();
    for (char c : text)
        m_pixels.paint_glyph(m_cursor_row, m_cursor_column++, font[static_cast<std::uint8_t>(c)], m_current_color);
    m_page.display_cursor = { m_cursor_row, m_cursor_column };
    m_used = true;
    return true;
}

void TextScreen::write_char(std::uint8_t code)
{
    erase_cursor_glyph();
    if (is_control_action(code))
        control_action(code);
    else
        draw_text_glyph(code);
}

void TextScreen::write_glyph(std::uint8_t code)
{
    erase_cursor_glyph();
    draw_text_glyph(code);
}

// The wrap a full row left pending, the glyph, and the cursor one column on
// (81 after column 80).
void TextScreen::draw_text_glyph(std::uint8_t code)
{
    // Because the wrap waits for the next glyph, filling the bottom row does not scroll yet, and a
    // line end right after a full row moves down only once.
    if (m_cursor_column > m_columns)
        end_line();
    PageChange change { m_page };
    paint_cell(m_cursor_row, m_cursor_column, code, m_current_color);
    ++m_cursor_column;
    m_page.display_cursor = { m_cursor_row, m_cursor_column };
    m_used = true;
}

void TextScreen::control_action(std::uint8_t code)
{
    int row = m_cursor_row;
    // Both tests are false on the last row below the window, so the cursor codes cannot carry the
    // cursor from there into the window.
    bool row_can_rise = row > m_window_top && row <= m_window_bottom;
    bool row_can_drop = row >= m_window_top && row < m_window_bottom;
    switch (code) {
    case bell:
        beep();
        break;
    case tab:
        // Draws at least one blank, so a tab on a stop goes to the next one. With stops of 8, a
        // tab at column 1 blanks columns 1 to 8 and ends at 9.
        do
            draw_text_glyph(' ');
        while ((m_cursor_column - 1) % teletype_tab_stop != 0);
        break;
    case line_feed:
    case carriage_return:
        end_line();
        break;
    case home:
        m_cursor_row = m_window_top;
        m_cursor_column = 1;
        break;
    case form_feed: {
        PageChange change { m_page };
        m_pixels.clear_text_rows(m_window_top, m_window_bottom);
        // The window clear does not reach the last row, so it is handled here: redrawn in the
        // current colour or blanked.
        if (m_key_line_shown)
            draw_key_line();
        else
            m_pixels.clear_text_rows(m_last_row, m_last_row);
        m_cursor_row = m_window_top;
        m_cursor_column = 1;
        m_used = true;
        break;
    }
    case cursor_right:
        // Moving right from the last column goes straight to the next row, with no pending wrap;
        // on the window's bottom row the cursor stays put.
        if (m_cursor_column + 1 <= m_columns) {
            ++m_cursor_column;
        } else if (row_can_drop) {
            ++m_cursor_row;
            m_cursor_column = 1;
        }
        break;
    case cursor_left:
        if (m_cursor_column > 1) {
            --m_cursor_column;
        } else if (row_can_rise) {
            --m_cursor_row;
            m_cursor_column = m_columns;
        }
        break;
    case cursor_up:
        if (row_can_rise)
            --m_cursor_row;
        break;
    case cursor_down:
        if (row_can_drop)
            ++m_cursor_row;
        break;
    default:
        break;
    }
}

void TextScreen::end_line()
{
    erase_cursor_glyph();
    m_cursor_column = 1;
    // From the last row, text continues on the window's bottom row, which the scroll has just
    // freed. The last row itself is not scrolled, so a key line stays in place.
    if (m_cursor_row == m_last_row) {
        m_cursor_row = m_window_bottom;
        scroll_window();
    } else if (m_cursor_row == m_window_bottom) {
        scroll_window();
    } else {
        ++m_cursor_row;
    }
}

void TextScreen::scroll_window()
{
    // A cursor glyph left in place would move with its row, and the later erase would then hit the
    // wrong cell.
    erase_cursor_glyph();
    PageChange change { m_page };
    m_pixels.scroll_text_rows(m_window_top, m_window_bottom);
    m_used = true;
}

int TextScreen::cursor_row() const { return m_cursor_row; }
int TextScreen::cursor_column() const { return m_cursor_column; }
ColorIndex TextScreen::current_color() const { return m_current_color; }
int TextScreen::window_top() const { return m_window_top; }
int TextScreen::window_bottom() const { return m_window_bottom; }
int TextScreen::last_row() const { return m_last_row; }
int TextScreen::columns() const { return m_columns; }
// Read from the page, so it also reflects moves by teletype_write, which leave cursor_row and
// cursor_column unchanged.
TextCell TextScreen::display_cursor() const { return m_page.display_cursor; }
CursorShape TextScreen::cursor_shape() const { return m_cursor_shape; }
bool TextScreen::used() const { return m_used; }

}
