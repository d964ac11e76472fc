#include "platform/terminal/terminal_screen.h"

#include "ground/page_text.h"
#include "platform/terminal/terminal_sequences.h"

namespace zembriol {

namespace {

// Up to this many columns ahead on the same row, CUF is shorter than CUP.
constexpr int short_skip = 9;

}

TerminalScreen::TerminalScreen(ColorMode mode, CharacterSet characters)
    : m_mode(mode)
    , m_characters(characters)
{
}

void TerminalScreen::forget()
{
    m_shown_valid = false;
    m_cursor_row = m_cursor_column = 0;
    m_foreground.reset();
    m_background.reset();
}

void TerminalScreen::clear(std::string& out)
{
    // The area beyond the grid keeps the terminal's own background.
    out += terminal_sequence::reset_attributes;
    out += terminal_sequence::erase_display;
    m_cursor_row = m_cursor_column = 0;
    m_foreground.reset();
    m_background.reset();
}

// The view is chosen afresh for each new screen: when text that was on the
// page has gone or changed away from where the line editor works (the
// cursor's row, and the cell where the editing cursor was drawn). Within
// one screen it moves only when the cursor leaves it.
Viewport TerminalScreen::choose_view(Page const& page, TerminalSize size)
{
    if (holds_grid(size)) {
        m_view_chosen = false;
        m_written_codes = {};
        return {};
    }
    WrittenCells written {};
    bool new_screen = false;
    for (int row = 1; row <= grid_rows; ++row) {
        for (int column = 1; column <= grid_columns; ++column) {
            auto const index = static_cast<std::size_t>((row - 1) * grid_columns + column - 1);
            // Only the cells drawing touched since the last look are read again.
            if (m_view_chosen && &page == m_page && page.cell_generation(row, column) <= m_rendered_generation) {
                written[index] = m_written_codes[index] != 0;
                continue;
            }
            auto const reading = read_cell(page, row, column);
            std::uint8_t const code
                = reading.kind == CellReading::Kind::glyph && reading.code != ' ' ? reading.code : 0;
            written[index] = code != 0;
            auto& before = m_written_codes[index];
            bool const edited = row == page.display_cursor.row || TextCell { row, column } == m_cursor_shown;
            if (before != 0 && before != code && !edited)
                new_screen = true;
            before = code;
        }
    }
    auto const kept = m_view_chosen && !new_screen ? std::optional<Viewport>(m_view) : std::nullopt;
    m_view_chosen = true;
    m_cursor_shown = page.display_cursor;
    return viewport_for(size, page.display_cursor, written, kept, m_view);
}

// Whether drawing touched the cell since the last render. Lines and box
// drawing also take their shape from where lines run on into the
// neighbouring cells, so there the neighbours count too.
bool TerminalScreen::touched_since_render(Page const& page, int row, int column) const
{
    auto const touched = [&](int r, int c) {
        return r >= 1 && r <= grid_rows && c >= 1 && c <= grid_columns
            && page.cell_generation(r, c) > m_rendered_generation;
    };
    if (touched(row, column))
        return true;
    if (m_characters == CharacterSet::utf8)
        return false;
    return touched(row - 1, column) || touched(row + 1, column) || touched(row, column - 1) || touched(row, column + 1);
}

void TerminalScreen::render(Page const& page, TerminalSize size, std::string& out)
{
    auto const view = choose_view(page, size);
    if (view != m_view || &page != m_page) {
        m_view = view;
        m_page = &page;
        m_shown_valid = false;
    }
    bool const everything = !m_shown_valid;
    if (everything)
        clear(out);
    for (int row = view.first_row; row < view.first_row + view.rows; ++row) {
        for (int column = view.first_column; column < view.first_column + view.columns; ++column) {
            // A cell no drawing touched since the last render still looks as shown.
            if (!everything && !touched_since_render(page, row, column))
                continue;
            auto const cell = look_of_cell(page, row, column, m_characters);
            auto& shown = m_shown[static_cast<std::size_t>((row - 1) * grid_columns + column - 1)];
            if (!everything && cell == shown)
                continue;
            draw_cell(row - view.first_row + 1, column - view.first_column + 1, cell, out);
            shown = cell;
        }
    }
    if (everything && !view.whole())
        draw_notice(size, out);
    m_shown_valid = true;
    m_rendered_generation = page.generation;
}

void TerminalScreen::draw_notice(TerminalSize size, std::string& out)
{
    terminal_sequence::cursor_position(out, m_view.rows + 1, 1);
    out += terminal_sequence::reset_attributes;
    out += size_notice(size, m_view);
    m_cursor_row = m_cursor_column = 0;
    m_foreground.reset();
    m_background.reset();
}

void TerminalScreen::draw_cell(int row, int column, CellLook const& cell, std::string& out)
{
    move_to(row, column, out);
    set_colors(cell, out);
    out += cell.characters();
    // At the last column the terminal holds a pending wrap: position unknown.
    if (column == m_view.columns)
        m_cursor_row = m_cursor_column = 0;
    else
        ++m_cursor_column;
}

void TerminalScreen::move_to(int row, int column, std::string& out)
{
    if (m_cursor_row == row && m_cursor_column == column)
        return;
    if (m_cursor_row == row && column > m_cursor_column && column - m_cursor_column <= short_skip)
        terminal_sequence::cursor_forward(out, column - m_cursor_column);
    else
        terminal_sequence::cursor_position(out, row, column);
    m_cursor_row = row;
    m_cursor_column = column;
}

void TerminalScreen::set_colors(CellLook const& cell, std::string& out)
{
    // A blank shows no foreground, so it keeps whatever is set.
    bool const foreground = !cell.blank() && m_foreground != cell.foreground;
    bool const background = m_background != cell.background;
    if (!foreground && !background)
        return;
    std::string parameters;
    if (foreground) {
        parameters = foreground_parameters(m_mode, cell.foreground);
        m_foreground = cell.foreground;
    }
    if (background) {
        if (!parameters.empty())
            parameters += ';';
        parameters += background_parameters(m_mode, cell.background);
        m_background = cell.background;
    }
    terminal_sequence::select_graphic_rendition(out, parameters);
}

}
