#include "platform/terminal/terminal_viewport.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace zembriol {

namespace {

std::string size_text(int columns, int rows) { return std::to_string(columns) + "x" + std::to_string(rows); }

// A run of text on one row: written cells with at most one blank between
// them, the way a text of words shows on the page.
struct TextRun {
    int row, first_column, last_column;
};

std::vector<TextRun> text_runs(WrittenCells const& written)
{
    std::vector<TextRun> runs;
    for (int row = 1; row <= grid_rows; ++row) {
        auto const at = [&](int column) {
            return column >= 1 && column <= grid_columns
                && written[static_cast<std::size_t>((row - 1) * grid_columns + column - 1)] != 0;
        };
        for (int column = 1; column <= grid_columns; ++column) {
            if (!at(column))
                continue;
            int last = column;
            while (at(last + 1) || at(last + 2))
                last += at(last + 1) ? 1 : 2;
            runs.push_back({ row, column, last });
            column = last;
        }
    }
    return runs;
}

// How much of the page's text a place shows: the runs wholly in it, then
// the cells of text in it.
struct Shown {
    int runs { 0 };
    int cells { 0 };
    auto operator<=>(Shown const&) const = default;
};

Shown shown_in(Viewport const& place, std::vector<TextRun> const& runs)
{
    Shown shown;
    int const last_column = place.first_column + place.columns - 1;
    for (auto const& run : runs) {
        if (run.row < place.first_row || run.row >= place.first_row + place.rows)
            continue;
        if (run.first_column >= place.first_column && run.last_column <= last_column)
            ++shown.runs;
        shown.cells
            += std::max(0, std::min(run.last_column, last_column) - std::max(run.first_column, place.first_column) + 1);
    }
    return shown;
}

// Where a view of `columns` may start: every half width, the last start
// moved back so that the view ends at the grid's last column.
std::vector<int> column_starts(int columns)
{
    std::vector<int> starts;
    int const step = std::max(columns / 2, 1), last = grid_columns - columns + 1;
    for (int start = 1; start < last; start += step)
        starts.push_back(start);
    starts.push_back(last);
    return starts;
}

}

bool Viewport::holds(TextCell cell) const
{
    return cell.row >= first_row && cell.row < first_row + rows && cell.column >= first_column
        && cell.column < first_column + columns;
}

bool holds_grid(TerminalSize size)
{
    if (size.columns <= 0 || size.rows <= 0)
        return true;
    return size.columns >= grid_columns && size.rows >= grid_rows;
}

Viewport viewport_for(TerminalSize size, TextCell cursor, WrittenCells const& written,
    std::optional<Viewport> const& kept, Viewport const& previous)
{
    if (holds_grid(size))
        return {};
    Viewport view;
    view.columns = std::min(size.columns, grid_columns);
    view.rows = std::clamp(size.rows - 1, 0, grid_rows);
    if (view.rows == 0)
        return view;
    // A pending wrap stands after the last column.
    cursor = { std::clamp(cursor.row, 1, grid_rows), std::clamp(cursor.column, 1, grid_columns) };
    // Each direction moves only when the cursor leaves the kept place in it.
    bool const same_size = kept && kept->rows == view.rows && kept->columns == view.columns;
    bool const keep_rows = same_size && cursor.row >= kept->first_row && cursor.row < kept->first_row + kept->rows;
    bool const keep_columns
        = same_size && cursor.column >= kept->first_column && cursor.column < kept->first_column + kept->columns;
    if (keep_rows && keep_columns)
        return *kept;
    auto const runs = text_runs(written);
    // Room to the cursor's right for what is typed next, where a place can
    // give it.
    int const room = view.columns / 8;
    auto const has_room = [&](int first_column) {
        int const last_column = first_column + view.columns - 1;
        return last_column == grid_columns || cursor.column <= last_column - room;
    };
    auto const starts = keep_columns ? std::vector<int> { kept->first_column } : column_starts(view.columns);
    int const first_rows_from = keep_rows ? kept->first_row : 1;
    int const first_rows_to = keep_rows ? kept->first_row : grid_rows - view.rows + 1;
    bool const any_room = std::any_of(starts.begin(), starts.end(), [&](int first_column) {
        return first_column <= cursor.column && cursor.column < first_column + view.columns
            && (keep_columns || has_room(first_column));
    });
    std::optional<Viewport> best;
    Shown best_shown;
    int best_distance = 0;
    for (int first_row = first_rows_from; first_row <= first_rows_to; ++first_row) {
        for (int first_column : starts) {
            Viewport const place { first_row, view.rows, view.columns, first_column };
            if (!place.holds(cursor) || (!keep_columns && any_room && !has_room(first_column)))
                continue;
            auto const shown = shown_in(place, runs);
            int const distance
                = std::abs(first_row - previous.first_row) + std::abs(first_column - previous.first_column);
            if (!best || shown > best_shown || (shown == best_shown && distance < best_distance)) {
                best = place;
                best_shown = shown;
                best_distance = distance;
            }
        }
    }
    return best.value_or(view);
}

std::string size_notice(TerminalSize size, Viewport const& view)
{
    auto const has = size_text(size.columns, size.rows);
    auto const needs = size_text(grid_columns, grid_rows);
    auto const span
        = [](int first, int count) { return std::to_string(first) + "-" + std::to_string(first + count - 1); };
    auto const rows = view.rows == 0 ? std::string("no rows") : "rows " + span(view.first_row, view.rows);
    bool const part_columns = view.rows > 0 && view.columns < grid_columns;
    auto const shown = part_columns ? rows + ", columns " + span(view.first_column, view.columns) : rows;
    auto const brief = part_columns ? rows + ", cols " + span(view.first_column, view.columns) : rows;
    std::string const wordings[] = {
        "This terminal is " + has + "; the page needs " + needs + ". Showing " + shown + ".",
        "Terminal " + has + ", page needs " + needs + ": " + shown,
        "Terminal " + has + ", needs " + needs + ": " + shown,
        has + ": " + brief + " of " + needs,
        has + ", needs " + needs,
    };
    // The last column is left free: a character there would leave the
    // terminal waiting to wrap.
    auto const width = static_cast<std::size_t>(std::max(size.columns - 1, 0));
    for (auto const& wording : wordings) {
        if (wording.size() <= width)
            return wording;
    }
    return wordings[std::size(wordings) - 1].substr(0, width);
}

}
