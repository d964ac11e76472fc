/*
 * Reads the page's cells back into text and works out what changed since the last call. update()
 * compares each fresh row with two stored copies: m_rows, the text now shown, and m_announced, the
 * text last dealt with for speech. The two differ while a row is being typed on, so rows() and
 * text() are current even when announcements wait.
 */
#include "platform/shared/page_text_mirror.h"

#include "ground/cell_drawing.h"
#include "ground/page_text.h"

namespace zembriol {

namespace {

// The editing cursor's shapes, drawn over a blank cell.
constexpr std::uint8_t full_block = 219;
constexpr std::uint8_t lower_half_block = 220;

std::string trimmed(std::string const& text)
{
    auto const first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

}

std::string row_text(Page const& page, int row)
{
    std::string text;
    std::size_t written = 0;  // the length up to the last character
    for (int column = 1; column <= grid_columns; ++column) {
        auto const cell = read_cell(page, row, column);
        // A block glyph counts as the cursor only at the cursor's own cell and while it is shown;
        // elsewhere it is kept as text.
        bool const editing_cursor = page.cursor_shown && TextCell { row, column } == page.display_cursor
            && cell.kind == CellReading::Kind::glyph && (cell.code == full_block || cell.code == lower_half_block);
        if (cell.kind == CellReading::Kind::glyph && cell.code != ' ' && !editing_cursor) {
            text += cp437_to_utf8(cell.code);
            written = text.size();
        } else if (auto const reversed
            = cell.kind == CellReading::Kind::other ? read_reversed_glyph(page, row, column) : std::nullopt) {
            text += cp437_to_utf8(reversed->code);
            written = text.size();
        } else {
            text += ' ';
        }
    }
    // Cuts the spaces after the last character: "AB" followed by blanks leaves written at 2. A
    // blank row becomes empty.
    text.resize(written);
    return text;
}

PageTextMirror::Update PageTextMirror::update(Page const& page)
{
    Update update;
    int const cursor_row = page.display_cursor.row;
    // Rows count from 1 and m_cursor_row starts at 0, so a cursor on the page counts as arrived at
    // the first update.
    bool const cursor_arrived = cursor_row != m_cursor_row;
    for (int row = 1; row <= grid_rows; ++row) {
        auto const index = static_cast<std::size_t>(row - 1);
        auto text = row_text(page, row);
        if (text != m_rows[index]) {
            m_rows[index] = text;
            update.rows_changed = true;
        }
        // While the cursor stays on its row, that row is being typed on.
        if ((row == cursor_row && !cursor_arrived) || text == m_announced[index])
            continue;
        if (auto const said = trimmed(text); !said.empty())
            update.announcements.push_back(said);
        // Stored even when nothing was said, so a row that is cleared and later shows the same
        // text is announced again.
        m_announced[index] = std::move(text);
    }
    m_cursor_row = cursor_row;
    return update;
}

std::string PageTextMirror::text() const
{
    std::string all;
    for (auto const& row : m_rows) {
        if (row.find_first_not_of(' ') == std::string::npos)
            continue;
        all += row;
        all += '\n';
    }
    return all;
}

}
