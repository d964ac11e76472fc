#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace zembriol {

using ColorIndex = std::uint8_t;  // 0-15

inline constexpr int page_width = 640;
inline constexpr int page_height = 480;
inline constexpr int cell_width = 8;
inline constexpr int cell_height = 16;
inline constexpr int grid_columns = 80;
inline constexpr int grid_rows = 30;
inline constexpr int grid_cells = grid_columns * grid_rows;

struct Rgb6 {
    std::uint8_t red, green, blue;  // 0-63 each
    bool operator==(Rgb6 const&) const = default;
};

// A 6-bit palette component on an 8-bit display: v*255/63 rounded.
constexpr std::uint8_t to_8_bit(std::uint8_t component)
{
    return static_cast<std::uint8_t>((component * 255 + 31) / 63);
}

using Palette = std::array<Rgb6, 16>;

// clang-format off
inline constexpr Palette default_palette = { {
    { 0, 0, 0 }, { 0, 0, 42 }, { 0, 42, 0 }, { 0, 42, 42 },
    { 42, 0, 0 }, { 42, 0, 42 }, { 42, 21, 0 }, { 42, 42, 42 },
    { 21, 21, 21 }, { 21, 21, 63 }, { 21, 63, 21 }, { 21, 63, 63 },
    { 63, 21, 21 }, { 63, 21, 63 }, { 63, 63, 21 }, { 63, 63, 63 },
} };
// clang-format on

struct TextCell {
    int row { 1 };  // 1-30
    int column { 1 };  // 1-80 (81: wrap pending)
    bool operator==(TextCell const&) const = default;
};

// What the display shows: the 640x480 page of colour indices, its palette
// and the display cursor. The Console owns it and writes it; a host only
// reads it, at the moments it presents.
//
// Each text cell keeps the generation its pixels last changed in (the one
// the page reaches when the change under way ends), so that a host that
// shows the page cell by cell looks only at the cells newer than the
// generation it showed. Whoever writes pixels marks their cells.
struct Page {
    std::array<ColorIndex, page_width * page_height> pixels {};
    Palette palette = default_palette;
    TextCell display_cursor {};
    bool cursor_shown { false };  // the editing cursor stands at the display cursor: a line is being typed
    std::uint64_t generation { 0 };  // grows with every change; a host presents when it moved
    std::array<std::uint64_t, grid_cells> cell_generations {};  // row by row, from the top left

    ColorIndex at(int x, int y) const { return pixels[static_cast<std::size_t>(y * page_width + x)]; }
    ColorIndex& at(int x, int y) { return pixels[static_cast<std::size_t>(y * page_width + x)]; }
    void touch() { ++generation; }

    // 1-based cells, inside the grid.
    std::uint64_t cell_generation(int row, int column) const
    {
        return cell_generations[static_cast<std::size_t>((row - 1) * grid_columns + column - 1)];
    }
    void mark_cells(int row, int first_column, int last_column)
    {
        if (first_column > last_column)
            return;
        auto const from = cell_generations.begin() + (row - 1) * grid_columns;
        std::fill(from + first_column - 1, from + last_column, generation + 1);
    }
    void mark_rows(int first_row, int last_row)
    {
        std::fill(cell_generations.begin() + (first_row - 1) * grid_columns,
            cell_generations.begin() + last_row * grid_columns, generation + 1);
    }
    void mark_all() { cell_generations.fill(generation + 1); }
    // The cells under a rectangle of pixels, 0-based and inside the page.
    void mark_pixels(int x_first, int y_first, int x_last, int y_last)
    {
        for (int row = y_first / cell_height + 1; row <= y_last / cell_height + 1; ++row)
            mark_cells(row, x_first / cell_width + 1, x_last / cell_width + 1);
    }
};

}
