/*
 * Turns successive states of a page into text to append to a terminal, by comparing each row with
 * a remembered copy. An update first shifts that copy to follow scrolling, then emits changed rows
 * from the top, and takes the cursor's row last so that its line can stay open. Changes typed at
 * the last prompt are recorded but not emitted. The copy and the prompt's state carry over from
 * call to call.
 */
#include "platform/text/page_teletype.h"

#include <algorithm>

#include "platform/shared/page_text_mirror.h"

namespace zembriol {

namespace {

std::string without_leading_blanks(std::string const& text)
{
    auto const first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

bool blank(std::string const& text) { return text.find_first_not_of(' ') == std::string::npos; }

}

// The page's text scrolled up (a report at the foot of the page): what was
// written moves up with it, so that it is not written again.
void PageTeletype::follow_scrolling(std::array<std::string, grid_rows> const& rows)
{
    if (rows == m_written)
        return;
    // The smallest shift that fits wins: with by = 2, old row 5 must equal new row 3. A blank old
    // row fits whatever stands there now, since update still finds that text new. At least one row
    // with text must match, or a page with text only in its top rows would pass as scrolled
    // whatever replaced it.
    for (int by = 1; by < grid_rows; ++by) {
        bool moved = true;
        bool any = false;
        for (int row = 0; row + by < grid_rows && moved; ++row) {
            auto const& before = m_written[static_cast<std::size_t>(row + by)];
            moved = before == rows[static_cast<std::size_t>(row)] || blank(before);
            any = any || !blank(before);
        }
        if (moved && any) {
            std::rotate(m_written.begin(), m_written.begin() + by, m_written.end());
            // The rows at the foot are forgotten, so update compares them with nothing.
            std::fill(m_written.end() - by, m_written.end(), std::string());
            // With by = 2 a prompt on row 12 moves to row 10; one scrolled off the top becomes 0.
            m_prompt_row = std::max(m_prompt_row - by, 0);
            return;
        }
    }
}

std::string PageTeletype::update(Page const& page)
{
    std::array<std::string, grid_rows> rows;
    for (int row = 1; row <= grid_rows; ++row)
        rows[static_cast<std::size_t>(row - 1)] = row_text(page, row);
    follow_scrolling(rows);

    std::string out;
    auto const end_prompt = [&] {
        if (m_prompt_open)
            out += '\n';
        m_prompt_open = false;
    };
    int const cursor_row = page.display_cursor.row;
    for (int row = 1; row <= grid_rows; ++row) {
        auto const index = static_cast<std::size_t>(row - 1);
        auto& written = m_written[index];
        auto const& text = rows[index];
        if (text == written || row == cursor_row)
            continue;
        if (typed_after_prompt(row, text)) {
            written = text;
            continue;
        }
        written = text;
        // A row gone blank writes nothing but is remembered, so the same text is written again if
        // it returns.
        if (blank(text))
            continue;
        end_prompt();
        out += without_leading_blanks(text) + '\n';
    }
    auto const cursor_index = static_cast<std::size_t>(std::clamp(cursor_row, 1, grid_rows) - 1);
    auto const& text = rows[cursor_index];
    auto& written = m_written[cursor_index];
    if (text != written && !typed_after_prompt(cursor_row, text)) {
        // The whole row, then a blank where the cursor stands past it
        // ("? " keeps its blank); what is typed follows on the line.
        auto prompt = text;
        auto const before_cursor = static_cast<std::size_t>(std::max(page.display_cursor.column - 1, 0));
        if (prompt.size() < before_cursor)
            prompt.resize(before_cursor, ' ');
        else if (prompt.size() > before_cursor)
            prompt += ' ';
        // Kept without the added blanks, so that an unchanged row compares equal next time.
        written = text;
        if (!blank(prompt)) {
            end_prompt();
            out += without_leading_blanks(prompt);
            m_prompt_row = cursor_row;
            m_prompt_column = page.display_cursor.column;
            m_prompt_open = true;
        }
    } else {
        written = text;
    }
    return out;
}

// The row of the last prompt, changed only from the cursor's column on: the
// line typed there, which the terminal has shown already.
bool PageTeletype::typed_after_prompt(int row, std::string const& text) const
{
    if (row != m_prompt_row)
        return false;
    auto const& written = m_written[static_cast<std::size_t>(row - 1)];
    auto const before = static_cast<std::size_t>(std::max(m_prompt_column - 1, 0));
    // Cuts or pads a row to the cells left of the prompt's cursor: at column 3, "?" and "? 42"
    // both give "? ", so the change counts as typing.
    auto const head = [&](std::string const& line) {
        auto cut = line.substr(0, std::min(before, line.size()));
        cut.resize(before, ' ');
        return cut;
    };
    return head(text) == head(written);
}

std::string PageTeletype::finish()
{
    std::string out;
    if (m_prompt_open)
        out += '\n';
    m_prompt_open = false;
    return out;
}

}
