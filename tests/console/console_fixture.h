#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "console/console.h"
#include "console/drawing.h"
#include "console/run_time_error_code.h"
#include "ground/page_text.h"
#include "support/fake_host.h"

namespace zembriol::testing {

// A Console on a fake host, switched to the graphics page.
class ConsoleTest : public ::testing::Test {
protected:
    ConsoleTest() { console.set_screen_mode(12); }

    std::string row_text(int row, int column = 1, int length = 80) const
    {
        return read_text(console.page(), row, column, length);
    }
    TextCell cursor() const { return { console.screen().cursor_row(), console.screen().cursor_column() }; }

    // Every pixel of the text rows first..last is colour 0.
    bool rows_blank(int first, int last) const
    {
        for (int y = (first - 1) * cell_height; y < last * cell_height; ++y) {
            for (int x = 0; x < page_width; ++x) {
                if (console.page().at(x, y) != 0)
                    return false;
            }
        }
        return true;
    }

    // A band of graphics on text row `row`: a horizontal line across the page.
    void draw_line_on_row(int row, ColorIndex color)
    {
        auto const y = static_cast<std::int16_t>((row - 1) * cell_height + 7);
        draw_line(console, { 0, y }, { page_width - 1, y }, color);
    }

    // One pixel drawn on the page.
    void plot(int x, int y, ColorIndex color)
    {
        PixelPoint const at { static_cast<std::int16_t>(x), static_cast<std::int16_t>(y) };
        draw_line(console, at, at, color);
    }

    FakeHost host;
    Console console { host };
};

}
