#include "platform/terminal/terminal_viewport.h"

#include <algorithm>

namespace zembriol {

namespace {

std::string size_text(int columns, int rows) { return std::to_string(columns) + "x" + std::to_string(rows); }

}

bool holds_grid(TerminalSize size)
{
    if (size.columns <= 0 || size.rows <= 0)
        return true;
    return size.columns >= grid_columns && size.rows >= grid_rows;
}

Viewport viewport_for(TerminalSize size, int cursor_row, Viewport const& previous)
{
    if (holds_grid(size))
        return {};
    Viewport view;
    view.columns = std::min(size.columns, grid_columns);
    view.rows = std::clamp(size.rows - 1, 0, grid_rows);
    if (view.rows == 0) {
        view.first_row = 1;
        return view;
    }
    int const last_first = grid_rows - view.rows + 1;
    int first = std::clamp(previous.first_row, 1, last_first);
    cursor_row = std::clamp(cursor_row, 1, grid_rows);
    if (cursor_row < first)
        first = cursor_row;
    else if (cursor_row > first + view.rows - 1)
        first = cursor_row - view.rows + 1;
    view.first_row = first;
    return view;
}

std::string size_notice(TerminalSize size, Viewport const& view)
{
    auto const has = size_text(size.columns, size.rows);
    auto const needs = size_text(grid_columns, grid_rows);
    auto const shown = view.rows == 0
        ? std::string("no rows")
        : "rows " + std::to_string(view.first_row) + "-" + std::to_string(view.first_row + view.rows - 1);
    std::string const wordings[] = {
        "This terminal is " + has + "; the page needs " + needs + ". Showing " + shown + ".",
        "Terminal " + has + ", page needs " + needs + ": " + shown,
        "Terminal " + has + ", needs " + needs + ": " + shown,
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
