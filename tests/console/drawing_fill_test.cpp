/*
 * Checks which pixels flood_fill paints, where it stops and what it leaves when its queue has no
 * room. Small figures have their expected pixels written out; larger ones are compared with
 * reference_fill, a slow pixel-by-pixel flood run on a copy of the page taken before the fill. The
 * two agree only while the page holds no paint-coloured pixels apart from the border, because
 * flood_fill does not pass through stretches already painted.
 */
#include <random>
#include <vector>

#include "drawing_fixture.h"

namespace zembriol::testing {
namespace {

using FillTest = DrawingTest;

// The plain four-connected flood the fill must agree with: every pixel
// reachable from the seed through horizontal and vertical steps without
// touching the border colour, painted.
Page reference_fill(Page const& before, PixelPoint seed, ColorIndex paint, ColorIndex border)
{
    Page after = before;
    // The range tests come first so that the pixel is read only for a seed on the page. Such a
    // seed, or one on the border, gives back the page unchanged.
    if (seed.x < 0 || seed.x >= page_width || seed.y < 0 || seed.y >= page_height
        || before.at(seed.x, seed.y) == border)
        return after;
    // Visits are tracked apart from the colours, so this flood also passes through pixels that
    // already have the paint colour.
    std::vector<std::uint8_t> seen(before.pixels.size(), 0);
    std::vector<int> pending { seed.y * page_width + seed.x };
    seen[static_cast<std::size_t>(pending.back())] = 1;
    // A pixel is marked when it is queued, not when it is painted, so it enters the list once
    // however many neighbours reach it.
    auto visit = [&](int index) {
        auto at = static_cast<std::size_t>(index);
        if (!seen[at] && before.pixels[at] != border) {
            seen[at] = 1;
            pending.push_back(index);
        }
    };
    while (!pending.empty()) {
        int index = pending.back();
        pending.pop_back();
        after.pixels[static_cast<std::size_t>(index)] = paint;
        // Undoes y * page_width + x: index 17332 on a 640-wide page is x = 52, y = 27. The edge
        // tests below keep a step left of column 0 from landing at the end of the row above.
        int x = index % page_width, y = index / page_width;
        if (x > 0)
            visit(index - 1);
        if (x < page_width - 1)
            visit(index + 1);
        if (y > 0)
            visit(index - page_width);
        if (y < page_height - 1)
            visit(index + page_width);
    }
    return after;
}

void draw_polygon(Console& console, std::vector<PixelPoint> const& corners, int color = current_color)
{
    // The remainder joins the last corner back to the first: with four corners, i = 3 draws from
    // corner 3 to corner 0.
    for (std::size_t i = 0; i < corners.size(); ++i)
        draw_line(console, corners[i], corners[(i + 1) % corners.size()], color);
}

TEST_F(FillTest, FlagOfTheEmblemPaints32Pixels)
{
    console.screen().set_color(10);
    draw_line(console, { 50, 50 }, { 50, 25 });
    draw_line(console, { 50, 25 }, { 60, 30 });
    draw_line(console, { 60, 30 }, { 50, 35 });
    Page before = console.page();
    flood_fill(console, { 52, 27 });

    Pixels want;
    // The last inner column of rows 27 to 33. Counted from column 51, right of the pole, the rows
    // hold 2 + 4 + 6 + 8 + 6 + 4 + 2 = 32 pixels.
    int const row_ends[] = { 52, 54, 56, 58, 56, 54, 52 };
    for (int row = 0; row < 7; ++row) {
        for (int x = 51; x <= row_ends[row]; ++x)
            want.emplace_back(x, 27 + row);
    }
    EXPECT_EQ(changed_pixels(before, console.page()), sorted(want));
    EXPECT_EQ(console.page().at(52, 27), 10);
    EXPECT_EQ(console.canvas().last_point(), (PixelPoint { 52, 27 }));
}

TEST_F(FillTest, SeedOnTheBorderOrOutsidePaintsNothing)
{
    draw_box(console, { 10, 10 }, { 20, 20 });
    Page before = console.page();
    // The first seed lies on the box's left edge and the others off the page. None is an error,
    // and each still becomes the last point.
    PixelPoint const seeds[] = { { 10, 15 }, { -1, 15 }, { 640, 0 }, { 5, 480 }, { 5, -32768 } };
    for (auto seed : seeds) {
        flood_fill(console, seed);
        EXPECT_EQ(changed_pixels(before, console.page()), Pixels {}) << seed.x << "," << seed.y;
        EXPECT_EQ(console.canvas().last_point(), seed);
    }
}

TEST_F(FillTest, NoRoomForOneRunFailsBeforeAnything)
{
    // The queue is reserved first: even a seed off the page fails.
    for (PixelPoint seed : { PixelPoint { 320, 240 }, PixelPoint { -5, -5 } }) {
        EXPECT_EQ(error_code_of([&] { flood_fill(console, seed, current_color, current_color, FillLimits { 0 }); }),
            error_code::out_of_memory);
        EXPECT_TRUE(lit().empty());
        // The last point moves to the seed even though the fill fails.
        EXPECT_EQ(console.canvas().last_point(), seed);
    }
}

TEST_F(FillTest, QueueOverflowPartWayKeepsWhatWasPainted)
{
    auto generation = console.page().generation;
    // The seed run fills the only place; the first stretch above has none.
    EXPECT_EQ(error_code_of([&] {
        flood_fill(console, { 320, 240 }, current_color, current_color, FillLimits { 1 });
    }),
        error_code::out_of_memory);
    // Row 240 is the seed's run and row 239 the stretch that finds the queue full. Both are
    // expected, since a stretch is painted before its place in the queue is needed.
    Pixels want;
    for (int x = 0; x < page_width; ++x) {
        want.emplace_back(x, 239);
        want.emplace_back(x, 240);
    }
    EXPECT_EQ(lit(), sorted(want));
    // A failed fill has still changed pixels, so the generation must move for the host to present
    // them.
    EXPECT_GT(console.page().generation, generation);
}

TEST_F(FillTest, ClosedOutlineDoesNotLeakThroughDiagonalSteps)
{
    // 45-degree and shallow edges touch only at corners between their steps.
    draw_polygon(console, { { 100, 50 }, { 150, 100 }, { 100, 150 }, { 50, 100 } });
    draw_polygon(console, { { 200, 200 }, { 400, 230 }, { 390, 236 }, { 210, 260 } });
    for (PixelPoint seed : { PixelPoint { 100, 100 }, PixelPoint { 300, 230 } }) {
        Page before = console.page();
        flood_fill(console, seed);
        // A leak through a corner of the outline would flood the outside and reach this pixel; the
        // comparison below then checks the region exactly.
        EXPECT_EQ(console.page().at(0, 0), 0);
        EXPECT_EQ(console.page().at(seed.x, seed.y), 15);
        EXPECT_EQ(changed_pixels(before, console.page()), changed_pixels(before, reference_fill(before, seed, 15, 15)));
    }
}

TEST_F(FillTest, StretchAlreadyInThePaintColourIsNotFollowed)
{
    draw_box(console, { 10, 10 }, { 30, 30 }, 15);
    // The line spans the whole inside of the box in the paint colour. The fill paints rows 11 to
    // 19 and stops there, so rows 21 to 29 stay 0, although only colour 15 is the border.
    draw_line(console, { 11, 20 }, { 29, 20 }, 4);
    flood_fill(console, { 20, 15 }, 4, 15);
    EXPECT_EQ(console.page().at(20, 11), 4);
    EXPECT_EQ(console.page().at(29, 19), 4);
    EXPECT_EQ(console.page().at(20, 21), 0);
    EXPECT_EQ(console.page().at(29, 29), 0);
}

// Over many random closed and open shapes, some running off the page, the
// fill paints exactly the plain four-connected region, with the paint colour
// as the border or, on a page that holds no pixel of it yet, another one.
TEST_F(FillTest, PaintsTheFourConnectedRegionOfRandomShapes)
{
    // The fixed seed repeats the same trials on each run with the same library, so a reported
    // trial can be found again.
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> corner_x(-100, 740), corner_y(-100, 580), count(3, 9);
    // The range 4 to 14 leaves out both paint colours, 3 and 15. A stray line in colour 3 would
    // stop flood_fill but not the reference.
    std::uniform_int_distribution<int> seed_x(0, 639), seed_y(0, 479), other_color(4, 14);
    int const border = 15;
    for (int trial = 0; trial < 200; ++trial) {
        clear();
        int const paint = trial % 2 == 0 ? border : 3;
        // draw_polygon uses the current colour by default, so this makes the outlines the border.
        console.screen().set_color(border);
        // Trials cycle through 0 to 4 shapes, so every fifth one fills a blank page.
        for (int shape = 0; shape < trial % 5; ++shape) {
            // At least three corners are drawn, which the use of corners[2] below depends on. The
            // line to it also recolours two corners of the outline and so can open it.
            std::vector<PixelPoint> corners(static_cast<std::size_t>(count(random)));
            for (auto& corner : corners)
                corner = { static_cast<std::int16_t>(corner_x(random)), static_cast<std::int16_t>(corner_y(random)) };
            draw_polygon(console, corners);
            // A line in a colour that is neither border nor paint: painted over.
            draw_line(console, corners[0], corners[2], other_color(random));
        }
        PixelPoint seed { static_cast<std::int16_t>(seed_x(random)), static_cast<std::int16_t>(seed_y(random)) };
        Page before = console.page();
        auto want = reference_fill(before, seed, static_cast<ColorIndex>(paint), border);
        flood_fill(console, seed, paint, border);
        // Pages are compared as a whole and only the number of differing pixels is printed; FAIL
        // leaves the test at the first bad trial.
        if (want.pixels != console.page().pixels)
            FAIL() << "trial " << trial << " paint " << paint << ": " << changed_pixels(want, console.page()).size()
                   << " pixels differ from the plain flood";
    }
}

}
}
