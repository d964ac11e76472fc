// flood_fill beside a page clear, in one run, interleaved round by round:
// a fill of the whole empty page, and a fill around shapes with holes (the
// title screen's emblem repeated over the page, its closed shapes left
// unfilled). The whole-page fill must stay within 4x the clear, judged on
// the median of the rounds; the fill around shapes has no budget of its own
// and is printed for the record.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>

#include "app/title_screens.h"
#include "bench/side_by_side.h"
#include "console/console.h"
#include "console/drawing.h"
#include "support/fake_host.h"

namespace {

using zembriol::Console;

constexpr double fill_budget = 4.0;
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

}

int main()
{
    zembriol::testing::FakeHost host;
    Console clear_console { host };
    clear_console.set_screen_mode(12);
    auto clear = [&] {
        clear_console.clear_screen();
        benchmark::DoNotOptimize(clear_console.page().pixels.data());
    };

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
    bool const whole_ok = zembriol::bench::report_ratio("fill of the whole page / page clear", whole, fill_budget);
    bool const shapes_measured
        = zembriol::bench::report_ratio("fill around shapes with holes / page clear", shapes, no_budget);
    return whole_ok && shapes_measured ? 0 : 1;
}
