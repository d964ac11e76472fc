#include "ground/cell_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "ground/page_text.h"

namespace zembriol {

namespace {

// Of a cell's 128 pixels, this many lit make it a filled area, this many a
// shaded one; so does a smaller patch that fills most of its extent.
constexpr int filled_pixels = 96;
constexpr int shaded_pixels = 48;
// Fewer than this many lit pixels are a speck, such as the tip of a line
// that only touches the cell.
constexpr int line_pixels = 4;

bool lit(Page const& page, int x, int y)
{
    return x >= 0 && y >= 0 && x < page_width && y < page_height && page.at(x, y) != 0;
}

// A line crosses from the cell into its neighbour when a lit pixel on the
// cell's edge touches a lit pixel of the neighbour's facing edge (straight
// across or one pixel aside), so a line that only runs along an edge does
// not count.
bool crosses(Page const& page, int x, int y, int step_x, int step_y)
{
    if (!lit(page, x, y))
        return false;
    int const aside_x = step_y != 0 ? 1 : 0, aside_y = step_x != 0 ? 1 : 0;
    for (int aside = -1; aside <= 1; ++aside) {
        if (lit(page, x + step_x + aside * aside_x, y + step_y + aside * aside_y))
            return true;
    }
    return false;
}

struct Spread {
    int count { 0 };
    double sum_x { 0 }, sum_y { 0 }, sum_xx { 0 }, sum_yy { 0 }, sum_xy { 0 };
    int min_x { cell_width }, max_x { -1 }, min_y { cell_height }, max_y { -1 };

    void add(int x, int y)
    {
        min_x = std::min(min_x, x);
        max_x = std::max(max_x, x);
        min_y = std::min(min_y, y);
        max_y = std::max(max_y, y);
        ++count;
        sum_x += x;
        sum_y += y;
        sum_xx += x * x;
        sum_yy += y * y;
        sum_xy += x * y;
    }
    // A patch of area, not a line: at least 4x4 pixels across, and lit over
    // more than half of that.
    bool fills_its_box() const
    {
        int const width = max_x - min_x + 1, height = max_y - min_y + 1;
        return width >= 4 && height >= 4 && 2 * count > width * height;
    }
    // The correlation of the lit pixels' x and y: near +1 or -1 for a
    // diagonal line; nullopt when they do not spread in both directions.
    std::optional<double> correlation() const
    {
        if (count < 4)
            return std::nullopt;
        double const n = count;
        double const var_x = sum_xx / n - (sum_x / n) * (sum_x / n);
        double const var_y = sum_yy / n - (sum_y / n) * (sum_y / n);
        if (var_x < 1.0 || var_y < 1.0)
            return std::nullopt;
        return (sum_xy / n - (sum_x / n) * (sum_y / n)) / std::sqrt(var_x * var_y);
    }
};

}

CellDrawing read_drawing(Page const& page, int row, int column)
{
    int const left = (column - 1) * cell_width, top = (row - 1) * cell_height;
    int const right = left + cell_width - 1, bottom = top + cell_height - 1;
    CellDrawing drawing;
    std::array<int, 16> color_count {};
    Spread spread;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            ColorIndex const pixel = page.at(x, y);
            ++color_count[pixel];
            if (pixel != 0)
                spread.add(x - left, y - top);
        }
    }
    for (ColorIndex c = 1; c < 16; ++c) {
        if (color_count[c] > 0 && (drawing.color == 0 || color_count[c] > color_count[drawing.color]))
            drawing.color = c;
    }
    for (int x = left; x <= right; ++x) {
        drawing.up = drawing.up || crosses(page, x, top, 0, -1);
        drawing.down = drawing.down || crosses(page, x, bottom, 0, 1);
    }
    for (int y = top; y <= bottom; ++y) {
        drawing.left = drawing.left || crosses(page, left, y, -1, 0);
        drawing.right = drawing.right || crosses(page, right, y, 1, 0);
    }
    int const edges = drawing.up + drawing.down + drawing.left + drawing.right;
    if (spread.count >= filled_pixels)
        drawing.kind = CellDrawing::Kind::filled;
    else if (spread.count >= shaded_pixels || spread.fills_its_box())
        drawing.kind = CellDrawing::Kind::shaded;
    else if (auto const r = spread.correlation(); r && std::abs(*r) >= 0.85)
        drawing.kind = *r > 0 ? CellDrawing::Kind::falling : CellDrawing::Kind::rising;
    else if (edges > 0 && spread.count >= line_pixels)
        drawing.kind = CellDrawing::Kind::lines;
    if (drawing.kind != CellDrawing::Kind::lines)
        drawing.up = drawing.down = drawing.left = drawing.right = false;
    return drawing;
}

std::optional<ReversedGlyph> read_reversed_glyph(Page const& page, int row, int column)
{
    int const left = (column - 1) * cell_width, top = (row - 1) * cell_height;
    ColorIndex color = 0;
    Glyph unlit {};
    for (int y = 0; y < cell_height; ++y) {
        for (int x = 0; x < cell_width; ++x) {
            ColorIndex const pixel = page.at(left + x, top + y);
            if (pixel == 0) {
                unlit[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80 >> x);
                continue;
            }
            if (color != 0 && pixel != color)
                return std::nullopt;
            color = pixel;
        }
    }
    auto const code = glyph_code(unlit);
    if (color == 0 || !code || *code == 0 || *code == ' ' || *code == 255)
        return std::nullopt;
    return ReversedGlyph { *code, color };
}

char32_t box_character(CellDrawing const& drawing)
{
    switch (drawing.kind) {
    case CellDrawing::Kind::filled:
        return U'\u2588';
    case CellDrawing::Kind::shaded:
        return U'\u2592';
    case CellDrawing::Kind::rising:
        return U'\u2571';
    case CellDrawing::Kind::falling:
        return U'\u2572';
    case CellDrawing::Kind::speck:
        return U'\u00B7';
    case CellDrawing::Kind::lines:
        break;
    }
    // Indexed by up + 2 * down + 4 * left + 8 * right.
    // clang-format off
    constexpr std::array<char32_t, 16> lines = {
        U'\u00B7', U'\u2575', U'\u2577', U'\u2502',  // none, up, down, up and down
        U'\u2574', U'\u2518', U'\u2510', U'\u2524',  // left ...
        U'\u2576', U'\u2514', U'\u250C', U'\u251C',  // right ...
        U'\u2500', U'\u2534', U'\u252C', U'\u253C',  // left and right ...
    };
    // clang-format on
    return lines[static_cast<std::size_t>(drawing.up + 2 * drawing.down + 4 * drawing.left + 8 * drawing.right)];
}

char ascii_character(CellDrawing const& drawing)
{
    switch (drawing.kind) {
    case CellDrawing::Kind::filled:
    case CellDrawing::Kind::shaded:
        return '#';
    case CellDrawing::Kind::rising:
        return '/';
    case CellDrawing::Kind::falling:
        return '\\';
    case CellDrawing::Kind::speck:
        return '.';
    case CellDrawing::Kind::lines:
        break;
    }
    bool const vertical = drawing.up || drawing.down, horizontal = drawing.left || drawing.right;
    if (vertical && horizontal)
        return '+';
    return vertical ? '|' : '-';
}

}
