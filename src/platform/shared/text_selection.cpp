/*
 * Keeps a selection as two cells, the anchor and the head, and reads cells of the page back as
 * text. Starting, extending or selecting sets the pair and raises the generation; testing a cell
 * and copying the text first put the pair in reading order, so a drag upward selects as one
 * downward does. The number search works on one row and gives its ends in the order that select()
 * takes.
 */
#include "platform/shared/text_selection.h"

#include <algorithm>

#include "ground/page_text.h"

namespace zembriol {

namespace {

bool before(TextCell a, TextCell b) { return a.row < b.row || (a.row == b.row && a.column < b.column); }

// A cell's character in code page 437; ' ' for one without a character.
std::uint8_t code_at(Page const& page, int row, int column)
{
    auto const cell = read_cell(page, row, column);
    return cell.kind == CellReading::Kind::glyph ? cell.code : ' ';
}

bool digit(std::uint8_t code) { return code >= '0' && code <= '9'; }
bool separator(std::uint8_t code) { return code == '.' || code == ','; }
bool sign(std::uint8_t code) { return code == '-' || code == '+'; }

}

void TextSelection::start(TextCell cell)
{
    m_anchor = cell;
    m_head = cell;
    ++m_generation;
}

void TextSelection::extend(TextCell cell)
{
    // A move within the cell already reached changes nothing, so the generation stays and no
    // display draws again for it.
    if (!m_anchor || cell == m_head)
        return;
    m_head = cell;
    ++m_generation;
}

void TextSelection::select(TextCell first, TextCell last)
{
    m_anchor = first;
    m_head = last;
    ++m_generation;
}

// Needs an anchor: both callers test for one first, since an empty optional must not be
// dereferenced.
std::pair<TextCell, TextCell> TextSelection::ordered() const
{
    return before(m_head, *m_anchor) ? std::pair { m_head, *m_anchor } : std::pair { *m_anchor, m_head };
}

bool TextSelection::contains(int row, int column) const
{
    if (!m_anchor)
        return false;
    auto const [first, last] = ordered();
    TextCell const cell { row, column };
    return !before(cell, first) && !before(last, cell);
}

std::string TextSelection::text(Page const& page) const
{
    if (!m_anchor)
        return {};
    auto const [first, last] = ordered();
    std::string text;
    for (int row = first.row; row <= last.row; ++row) {
        // From row 2, column 70 to row 4, column 5 this takes row 2 from column 70 on, the whole
        // of row 3, and columns 1 to 5 of row 4.
        int const from = row == first.row ? first.column : 1;
        int const to = row == last.row ? last.column : grid_columns;
        std::string line;
        for (int column = from; column <= to; ++column)
            line += static_cast<char>(code_at(page, row, column));
        // In a row of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole
        // line goes.
        line.erase(line.find_last_not_of(' ') + 1);
        if (row != first.row)
            text += '\n';
        for (char code : line)
            text += code == ' ' ? std::string(" ") : cp437_to_utf8(static_cast<std::uint8_t>(code));
    }
    return text;
}

std::optional<std::pair<TextCell, TextCell>> number_around(Page const& page, TextCell cell)
{
    auto const at = [&](int column) { return code_at(page, cell.row, column); };
    auto const part = [&](int column) {
        auto const code = at(column);
        return digit(code) || separator(code);
    };
    if (cell.column < 1 || cell.column > grid_columns || !part(cell.column))
        return std::nullopt;
    // In "is -1,234.50." a click on the 2 first spans "1,234.50."; the last point is then trimmed
    // and the sign added, which leaves "-1,234.50".
    int first = cell.column, last = cell.column;
    while (first > 1 && part(first - 1))
        --first;
    while (last < grid_columns && part(last + 1))
        ++last;
    // A point or comma at either end belongs to the sentence, not the
    // number; only a point before digits starts one (".5").
    while (first <= last && separator(at(first)) && !(at(first) == '.' && first < last && digit(at(first + 1))))
        ++first;
    while (last >= first && separator(at(last)))
        --last;
    // A run of separators alone, such as "...", is trimmed away until the ends cross.
    if (first > last)
        return std::nullopt;
    if (first > 1 && sign(at(first - 1)))
        --first;
    return std::pair { TextCell { cell.row, first }, TextCell { cell.row, last } };
}

std::optional<TextCell> cell_at_page_point(int x, int y)
{
    if (x < 0 || y < 0 || x >= page_width || y >= page_height)
        return std::nullopt;
    return TextCell { y / cell_height + 1, x / cell_width + 1 };
}

}
