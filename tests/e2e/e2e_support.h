#pragma once

// Helpers of the end-to-end tests: running a key script through the built
// program, reading its pictures, and drawing a reference page from the
// documented coordinates with a raster of our own.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/run_binary.h"
#include "support/utf8_text.h"

namespace zembriol::testing {

// NAME.txt: 30 rows of 80 characters, each cell's glyph colour, the display
// cursor and the bells.
struct TextPicture {
    std::vector<std::u32string> rows;  // 30 rows of 80 code points
    std::vector<std::string> colors;  // 30 rows of 80 hexadecimal digits or '.'
    int cursor_row { 0 };
    int cursor_column { 0 };
    int bells { -1 };

    // LENGTH cells of ROW from COLUMN (1-based), as UTF-8.
    std::string text(int row, int column, int length) const;
    // The whole row, as UTF-8.
    std::string row(int row) const { return text(row, 1, 80); }
    // The row without its frame cells (columns 2 to 79), trailing blanks removed.
    std::string inside(int row) const;
    char color(int row, int column) const { return colors.at(row - 1).at(column - 1); }
};

// Throws when the text does not have the layout of a text picture.
TextPicture parse_text_picture(std::string const& text);

// NAME.png: 640x480 colour indices and the 16-entry palette.
struct PagePicture {
    static constexpr int width = 640;
    static constexpr int height = 480;
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint32_t> palette;  // 0xRRGGBB

    int at(int x, int y) const { return pixels.at(static_cast<std::size_t>(y * width + x)); }
};

// Throws when the file is missing or not an 8-bit indexed 640x480 picture.
PagePicture read_page_picture(std::string const& path);

// One run of a key script with both standard handles on a terminal.
struct ScriptRun {
    BinaryResult result;

    bool has_picture(std::string const& name) const;
    TextPicture text(std::string const& name) const;  // throws when NAME.txt is missing
    PagePicture page(std::string const& name) const;
};

ScriptRun run_script(std::string const& script);

// The real program with both standard handles pipes: INPUT written to it,
// SETTINGS (environment variables) added to its environment.
BinaryResult run_redirected(std::string const& input, std::map<std::string, std::string> const& settings = {});

// A run that is expected to end by itself, normally: no time-out, status 0,
// nothing on standard error.
::testing::AssertionResult ended_normally(BinaryResult const& result);
// The same, with exit status STATUS (1 after an error report, 130 after a
// break, 128 + N for an end by signal N).
::testing::AssertionResult ended_with(BinaryResult const& result, int status);

// TEXT (UTF-8) at (ROW, COLUMN) in COLOR: each character in its cell, each
// non-blank one in that colour, each blank an empty cell.
::testing::AssertionResult shows_text(
    TextPicture const& picture, int row, int column, std::string_view text, int color);

// A text of a screen as the documents list it.
struct PlacedText {
    int color;
    int row;
    int column;
    std::string_view text;  // UTF-8
};

// A page built in the test: colour indices, drawn with the documented rules.
class ReferencePage {
public:
    ReferencePage();

    void plot(int x, int y, int color);
    // Both ends included, minor steps by j = floor((4*m*k + 3*M) / (4*M)).
    void line(int x1, int y1, int x2, int y2, int color);
    void box(int x1, int y1, int x2, int y2, int color);

    int at(int x, int y) const { return m_pixels.at(static_cast<std::size_t>(y * PagePicture::width + x)); }

private:
    std::vector<std::uint8_t> m_pixels;
};

// The emblem of the title and farewell screens: lines, the 32-pixel flag
// fill, the 24-pixel ring, then the triangle.
void draw_reference_emblem(ReferencePage& page, int color, int triangle_color);

// The pixels of PAGE outside the cells covered by TEXTS equal REFERENCE; the
// message names the first differing pixels.
::testing::AssertionResult matches_outside_texts(
    PagePicture const& page, ReferencePage const& reference, std::vector<PlacedText> const& texts);

}
