#include "app/emblem_icon.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

#include "app/title_screens.h"
#include "console/console.h"

namespace zembriol {

namespace {

// The part of the page that holds drawing.
struct Bounds {
    int left { page_width }, top { page_height }, right { -1 }, bottom { -1 };
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

Bounds drawn_bounds(Page const& page)
{
    Bounds bounds;
    for (int y = 0; y < page_height; ++y) {
        for (int x = 0; x < page_width; ++x) {
            if (page.at(x, y) == 0)
                continue;
            bounds.left = std::min(bounds.left, x);
            bounds.right = std::max(bounds.right, x);
            bounds.top = std::min(bounds.top, y);
            bounds.bottom = std::max(bounds.bottom, y);
        }
    }
    if (bounds.right < 0)
        throw std::logic_error("the emblem drew nothing");
    return bounds;
}

// The commonest drawn colour of the block of `side` pixels at (x, y) of the
// bounds; 0 when the block holds no drawing.
ColorIndex block_color(Page const& page, Bounds const& bounds, int x, int y, int side)
{
    std::array<int, 16> counts {};
    for (int v = y; v < std::min(y + side, bounds.bottom + 1); ++v) {
        for (int u = x; u < std::min(x + side, bounds.right + 1); ++u)
            ++counts[page.at(u, v)];
    }
    counts[0] = 0;
    auto const commonest = std::max_element(counts.begin(), counts.end());
    return *commonest == 0 ? 0 : static_cast<ColorIndex>(commonest - counts.begin());
}

// The drawing in the middle of a black square: a sixteenth of the size is
// kept clear on each side, and the drawing is scaled by the largest whole
// factor that fits the rest, or shrunk by the smallest one that makes it fit.
IndexedImage square_picture(Page const& page, Bounds const& bounds, int size)
{
    int const room = size - 2 * (size / 16);
    int const extent = std::max(bounds.width(), bounds.height());
    int const grow = std::max(1, room / extent);
    int const shrink = (extent + room - 1) / room;
    auto const scaled = [&](int length) { return grow > 1 ? length * grow : (length + shrink - 1) / shrink; };
    int const left = (size - scaled(bounds.width())) / 2;
    int const top = (size - scaled(bounds.height())) / 2;

    IndexedImage image { size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size * size), 0),
        palette_in_8_bits(page.palette) };
    for (int y = 0; y < scaled(bounds.height()); ++y) {
        for (int x = 0; x < scaled(bounds.width()); ++x) {
            auto const color = grow > 1
                ? page.at(bounds.left + x / grow, bounds.top + y / grow)
                : block_color(page, bounds, bounds.left + x * shrink, bounds.top + y * shrink, shrink);
            image.pixels[static_cast<std::size_t>((top + y) * size + left + x)] = color;
        }
    }
    return image;
}

}

IndexedImage emblem_icon(Host& host, int size)
{
    if (size < 16)
        throw std::invalid_argument("an icon is at least 16 pixels wide");
    auto console = std::make_unique<Console>(host);
    console->set_screen_mode(graphics_mode);
    draw_emblem(*console, 10, 9);
    auto const& page = console->page();
    return square_picture(page, drawn_bounds(page), size);
}

}
