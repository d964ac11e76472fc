// flood_fill beside the least work any fill of the empty page must do (each
// row scanned for the border colour with memchr and painted with
// std::fill, on a page of its own), interleaved round by round: a fill of
// the whole empty page, and a fill around shapes with holes (the title
// screen's emblem repeated over the page, its closed shapes left unfilled).
// Both sides read and write the same 300 KB row by row, so a busy machine
// slows them alike. The whole-page fill must stay within 3x the scan,
// judged on the median of the rounds; the fill around shapes has no budget
// of its own and is printed for the record.
//
// What it catches: the fill runs at 1.5-2x the scan (its rows are looked
// at from above and from below); a fill that did its work twice is 3-4x.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/title_screens.h"
#include "bench/side_by_side.h"
#include "console/console.h"
#include "console/drawing.h"
#include "support/fake_host.h"

namespace {

using zembriol::Console;

constexpr double fill_budget = 3.0;
constexpr double no_budget = zembriol::bench::no_budget;
constexpr int rounds = 61;
constexpr int batch = 500;
constexpr int border_color = 15;

// The emblem as the title screen draws it, all in the border colour, then
// copied over the page in a grid, a pixel at a time.
void draw_repeated_emblems(Console& console)
{
    console.clear_screen();
    zembriol::draw_emblem(console, border_color, border_color);
    auto const tile = std::make_unique<zembriol::Page const>(console.page());
    constexpr int width = 160, height = 80;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            auto const pixel = tile->at(x, y);
            for (int tile_y = 0; tile_y < zembriol::page_height / height; ++tile_y) {
                for (int tile_x = 0; tile_x < zembriol::page_width / width; ++tile_x) {
                    zembriol::PixelPoint const at { static_cast<std::int16_t>(tile_x * width + x),
                        static_cast<std::int16_t>(tile_y * height + y) };
                    zembriol::draw_line(console, at, at, pixel);
                }
            }
        }
    }
}

// Fills from a background pixel in colours that take turns, so that every
// fill covers the same region again.
class Filler {
public:
    explicit Filler(Console& console)
        : m_console(console)
    {
    }
    void operator()()
    {
        zembriol::flood_fill(m_console, { 0, 479 }, m_color, border_color);
        benchmark::DoNotOptimize(m_console.page().pixels.data());
        m_color = m_color == 14 ? 13 : 14;
    }

private:
    Console& m_console;
    int m_color { 14 };
};

bool page_is(Console const& console, int x, int y, int color) { return console.page().at(x, y) == color; }

// Each row of a page of its own scanned for the border and painted, in
// colours that take turns as the fill's do.
class RowScan {
public:
    void operator()()
    {
        for (int y = 0; y < zembriol::page_height; ++y) {
            auto* const row = m_page->pixels.data() + static_cast<std::size_t>(y) * zembriol::page_width;
            auto const* const border
                = static_cast<zembriol::ColorIndex const*>(std::memchr(row, border_color, zembriol::page_width));
            std::fill(row, border ? row + (border - row) : row + zembriol::page_width, m_color);
        }
        benchmark::DoNotOptimize(m_page->pixels.data());
        m_color = m_color == 14 ? 13 : 14;
    }

private:
    std::unique_ptr<zembriol::Page> m_page = std::make_unique<zembriol::Page>();
    zembriol::ColorIndex m_color { 14 };
};

}

int main()
{
    zembriol::testing::FakeHost host;
    RowScan clear;

    Console whole_console { host };
    whole_console.set_screen_mode(12);
    Filler fill_whole { whole_console };
    auto const whole = zembriol::bench::measure_side_by_side(clear, fill_whole, rounds, batch);
    bool const whole_covered = page_is(whole_console, 0, 0, 14) || page_is(whole_console, 0, 0, 13);

    Console shapes_console { host };
    shapes_console.set_screen_mode(12);
    draw_repeated_emblems(shapes_console);
    Filler fill_shapes { shapes_console };
    auto const shapes = zembriol::bench::measure_side_by_side(clear, fill_shapes, rounds, batch);
    // The flag of each emblem is solid border colour, the triangle's inside
    // a hole the fill must go around.
    bool const shapes_kept = page_is(shapes_console, 52, 27, border_color) && page_is(shapes_console, 88, 45, 0);

    if (!whole_covered || !shapes_kept) {
        std::printf("fill: the fills did not paint what they should; nothing measured\n");
        return 1;
    }
    bool const whole_ok
        = zembriol::bench::report_ratio("fill of the whole page / a row scan and paint", whole, fill_budget);
    bool const shapes_measured
        = zembriol::bench::report_ratio("fill around shapes with holes / a row scan and paint", shapes, no_budget);
    return whole_ok && shapes_measured ? 0 : 1;
}
