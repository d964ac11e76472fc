#pragma once

#include <cstdlib>

#include "ground/page.h"

namespace zembriol::fuzzing {

// A broken invariant is a finding: abort, so that libFuzzer keeps the input.
inline void require(bool condition)
{
    if (!condition)
        std::abort();
}

// The statuses a whole run may end with: a normal end, after an error
// report, after a break.
inline bool is_end_status(int status) { return status == 0 || status == 1 || status == 130; }

// What every page the Console hands to a display must be: colour indices
// of the 16-colour palette, 6-bit palette components, the display cursor
// inside the text grid (column 81: the row is full, the wrap pending).
inline bool is_valid_page(Page const& page)
{
    for (auto pixel : page.pixels) {
        if (pixel > 15)
            return false;
    }
    for (auto const& entry : page.palette) {
        if (entry.red > 63 || entry.green > 63 || entry.blue > 63)
            return false;
    }
    auto const cursor = page.display_cursor;
    return cursor.row >= 1 && cursor.row <= grid_rows && cursor.column >= 1 && cursor.column <= grid_columns + 1;
}

}
