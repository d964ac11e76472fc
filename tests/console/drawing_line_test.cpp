/*
 * Draws segments and boxes on a graphics page and compares the lit pixels with expected lists or
 * with a second page built by formula. The usual path is clear, draw, then read back through
 * lit(), which sorts points by x and then y without duplicates, so expected lists need that same
 * order. Several tests also check the last point, which becomes the second argument as given even
 * when the drawing was clipped or raised an error. The later tests cover the colour argument, the
 * need for a graphics page and the page's generation counter.
 */
#include <cstdlib>
#include <random>

#include "drawing_fixture.h"

namespace zembriol::testing {
namespace {

using LineTest = DrawingTest;

struct LineCase {
    PixelPoint from, to;
    // Must be in lit() order. Two of the clipping cases leave it empty because their pixels are
    // built in loops.
    Pixels want;
};

// Built from the left end although the case draws from (50, 50) to (30, 70), so its 21 points
// already have the sorted order.
Pixels diagonal_from_30_70()
{
    Pixels pixels;
    for (int i = 0; i <= 20; ++i)
        pixels.emplace_back(30 + i, 70 - i);
    return pixels;
}

// The minor coordinate moves on once its exact value is a quarter past the last pixel. From (0, 0)
// to (4, 1) it is 0.25 at x = 1, so y is already 1 there. Swapping the ends must give the same
// pixels.
TEST_F(LineTest, RasterTakesTheMinorStepAtAQuarter)
{
    // clang-format off
    LineCase const cases[] = {
        { { 0, 0 }, { 4, 1 }, { { 0, 0 }, { 1, 1 }, { 2, 1 }, { 3, 1 }, { 4, 1 } } },
        { { 4, 1 }, { 0, 0 }, { { 0, 0 }, { 1, 1 }, { 2, 1 }, { 3, 1 }, { 4, 1 } } },
        { { 30, 70 }, { 45, 65 },
            { { 30, 70 }, { 31, 69 }, { 32, 69 }, { 33, 69 }, { 34, 68 }, { 35, 68 }, { 36, 68 }, { 37, 67 },
                { 38, 67 }, { 39, 67 }, { 40, 66 }, { 41, 66 }, { 42, 66 }, { 43, 65 }, { 44, 65 }, { 45, 65 } } },
        { { 50, 50 }, { 30, 70 }, diagonal_from_30_70() },
        { { 7, 9 }, { 7, 9 }, { { 7, 9 } } },
        { { 3, 5 }, { 3, 2 }, { { 3, 2 }, { 3, 3 }, { 3, 4 }, { 3, 5 } } },
        // y-major: the same quarter rule on the other axis.
        { { 0, 0 }, { 1, 4 }, { { 0, 0 }, { 1, 1 }, { 1, 2 }, { 1, 3 }, { 1, 4 } } },
    };
    // clang-format on
    for (auto const& c : cases) {
        clear();
        draw_line(console, c.from, c.to);
        EXPECT_EQ(lit(), c.want) << "(" << c.from.x << "," << c.from.y << ")-(" << c.to.x << "," << c.to.y << ")";
        EXPECT_EQ(console.canvas().last_point(), c.to);
    }
}

// The loop against the closed form of the rule, and each segment against
// its reverse, over many segments on the page.
TEST_F(LineTest, RasterMatchesClosedFormBothWays)
{
    // A fixed seed repeats the same sequence, so a failing segment comes back on the next run.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> along_x(0, 639), along_y(0, 479), short_offset(-12, 12);
    for (int trial = 0; trial < 300; ++trial) {
        PixelPoint a { static_cast<std::int16_t>(along_x(random)), static_cast<std::int16_t>(along_y(random)) };
        // Even trials join two points anywhere on the page. Odd ones stay within 12 pixels on each
        // axis, where flat, steep and single-point segments are likelier.
        PixelPoint b = trial % 2 == 0
            ? PixelPoint { static_cast<std::int16_t>(along_x(random)), static_cast<std::int16_t>(along_y(random)) }
            : PixelPoint { static_cast<std::int16_t>(std::clamp(a.x + short_offset(random), 0, 639)),
                  static_cast<std::int16_t>(std::clamp(a.y + short_offset(random), 0, 479)) };
        auto left = a.x <= b.x ? a : b;
        auto right = a.x <= b.x ? b : a;
        int dx = right.x - left.x, dy = right.y - left.y, s = dy >= 0 ? 1 : -1;
        // An exact diagonal counts as y-major, which changes nothing: with minor equal to major, j
        // works out as k.
        bool x_major = dx > std::abs(dy);
        long long major = x_major ? dx : std::abs(dy), minor = x_major ? std::abs(dy) : dx;
        Page want {};
        for (long long k = 0; k <= major; ++k) {
            // This is k * minor / major + 3/4 rounded down, which puts the step at a quarter. With
            // major 15 and minor 5, k = 3 gives 105 / 60 = 1 and k = 4 gives 125 / 60 = 2. A
            // single point has major 0 and would otherwise divide by zero.
            long long j = major == 0 ? 0 : (4 * minor * k + 3 * major) / (4 * major);
            want.at(static_cast<int>(x_major ? left.x + k : left.x + j),
                static_cast<int>(x_major ? left.y + s * j : left.y + s * k))
                = 15;
        }

        clear();
        draw_line(console, a, b);
        ASSERT_EQ(changed_pixels(want, console.page()), Pixels {}) << a.x << "," << a.y << " - " << b.x << "," << b.y;
        clear();
        draw_line(console, b, a);
        ASSERT_EQ(changed_pixels(want, console.page()), Pixels {})
            << "reversed " << a.x << "," << a.y << " - " << b.x << "," << b.y;
    }
}

TEST_F(LineTest, ClippingMovesEndsOntoTheEdgeWithHalvesAwayFromZero)
{
    // clang-format off
    LineCase const cases[] = {
        // Crosses xmin: the moved end is (0, 10).
        { { -10, 0 }, { 10, 20 }, {} },
        // Crosses xmax and ymax at once: (639, 479).
        { { 630, 470 }, { 650, 490 }, {} },
        // A quotient of +0.5 rounds up, one of -0.5 rounds down.
        { { -1, 0 }, { 1, 1 }, { { 0, 1 }, { 1, 1 } } },
        { { -1, 1 }, { 1, 0 }, { { 0, 0 }, { 1, 0 } } },
    };
    // clang-format on
    Pixels first, second;
    // At x = 0 the first segment has y = 20 * 10 / 20 = 10, so the visible part starts at (0, 10).
    for (int i = 0; i <= 10; ++i)
        first.emplace_back(i, 10 + i);
    for (int i = 0; i <= 9; ++i)
        second.emplace_back(630 + i, 470 + i);
    // Same order as cases, since the loop below pairs the two by index.
    Pixels const wants[] = { first, second, cases[2].want, cases[3].want };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        clear();
        draw_line(console, cases[i].from, cases[i].to);
        EXPECT_EQ(lit(), wants[i]) << "case " << i;
        // The last point is the end as passed in, (650, 490) in the second case, not the point on
        // the edge.
        EXPECT_EQ(console.canvas().last_point(), cases[i].to) << "case " << i;
    }
}

TEST_F(LineTest, SegmentOutsideDrawsNothingButMovesTheLastPoint)
{
    PixelPoint const far_right { 700, 300 };
    draw_line(console, { 640, 10 }, far_right);
    EXPECT_TRUE(lit().empty());
    EXPECT_EQ(console.canvas().last_point(), far_right);

    // Both ends off the page on different sides, the segment missing it.
    draw_line(console, { -20, 10 }, { 10, -20 });
    // On this segment x + y is -10 throughout, and no pixel of the page has a negative sum.
    EXPECT_TRUE(lit().empty());
    EXPECT_EQ(console.canvas().last_point(), (PixelPoint { 10, -20 }));
}

TEST_F(LineTest, FarOutSegmentOverflows)
{
    // The ends are 65535 rows apart. The error leaves the page blank, yet the last point has
    // already moved.
    EXPECT_EQ(error_code_of([&] { draw_line(console, { -1, -32768 }, { 0, 32767 }); }), error_code::overflow);
    EXPECT_TRUE(lit().empty());
    EXPECT_EQ(console.canvas().last_point(), (PixelPoint { 0, 32767 }));

    // Fourteen bits of headroom still clip: the whole of column 0 remains.
    clear();
    // The segment meets column 0 at y = -30000 + 60000 / 2 = 0, and at y = 479 its x is still only
    // about 0.016, which rounds to 0.
    draw_line(console, { -1, -30000 }, { 1, 30000 });
    Pixels column_0;
    for (int y = 0; y < page_height; ++y)
        column_0.emplace_back(0, y);
    EXPECT_EQ(lit(), column_0);
}

using BoxTest = DrawingTest;

// Expects x1 <= x2 and y1 <= y2. Both loops add the corners, and sorted() drops the duplicates.
Pixels box_outline(int x1, int y1, int x2, int y2)
{
    Pixels pixels;
    for (int x = x1; x <= x2; ++x) {
        pixels.emplace_back(x, y1);
        pixels.emplace_back(x, y2);
    }
    for (int y = y1; y <= y2; ++y) {
        pixels.emplace_back(x1, y);
        pixels.emplace_back(x2, y);
    }
    return sorted(pixels);
}

TEST_F(BoxTest, OutlineEitherWayRound)
{
    draw_box(console, { 1, 1 }, { 635, 460 }, 13);
    EXPECT_EQ(lit(), box_outline(1, 1, 635, 460));
    EXPECT_EQ(console.page().at(635, 300), 13);
    EXPECT_EQ(console.canvas().last_point(), (PixelPoint { 635, 460 }));

    clear();
    draw_box(console, { 635, 460 }, { 1, 1 }, 13);
    EXPECT_EQ(lit(), box_outline(1, 1, 635, 460));
    EXPECT_EQ(console.canvas().last_point(), (PixelPoint { 1, 1 }));

    clear();
    draw_box(console, { 0, 0 }, { 635, 460 }, 13);
    EXPECT_EQ(lit(), box_outline(0, 0, 635, 460));
}

TEST_F(BoxTest, EdgesAreClippedOneByOne)
{
    // Only the two edges on the page show; nothing runs along its border.
    draw_box(console, { -5, -5 }, { 10, 10 });
    // The left and top edges lie at -5, so what remains is row 10 and column 10, each from 0 on.
    Pixels want;
    for (int i = 0; i <= 10; ++i) {
        want.emplace_back(i, 10);
        want.emplace_back(10, i);
    }
    EXPECT_EQ(lit(), sorted(want));
}

using ColorTest = DrawingTest;

// The low eight bits count, and values above 15 become 15: 257 gives 1, while -2 gives 254 and so
// 15. The exception is -1, which picks the current colour, 4 here.
TEST_F(ColorTest, ArgumentCountsByItsLowBitsUpTo15)
{
    console.screen().set_color(4);
    struct {
        int argument;
        ColorIndex drawn;
    } const cases[] = { { 13, 13 }, { 255, 15 }, { 256, 0 }, { 257, 1 }, { -1, 4 }, { -2, 15 }, { 16, 15 } };
    for (auto const& c : cases) {
        // No case expects colour 9, so painting it first proves that the next call wrote the
        // pixel, even for colour 0.
        draw_line(console, { 5, 5 }, { 5, 5 }, 9);
        draw_line(console, { 5, 5 }, { 5, 5 }, c.argument);
        EXPECT_EQ(console.page().at(5, 5), c.drawn) << "line " << c.argument;
        draw_line(console, { 5, 5 }, { 5, 5 }, 9);
        draw_box(console, { 5, 5 }, { 5, 5 }, c.argument);
        EXPECT_EQ(console.page().at(5, 5), c.drawn) << "box " << c.argument;
        // A circle of radius 0 lights its centre, so the same pixel serves. The argument -2 is
        // tried on lines and boxes only.
        if (c.argument >= -1) {
            draw_line(console, { 5, 5 }, { 5, 5 }, 9);
            draw_circle(console, { 5, 5 }, 0.0f, c.argument);
            EXPECT_EQ(console.page().at(5, 5), c.drawn) << "circle " << c.argument;
        }
    }
}

// Builds its own console because the fixture would already have switched to the graphics page.
TEST(DrawingMode, EveryOperationNeedsTheGraphicsPage)
{
    FakeHost host;
    Console console { host };
    console.set_startup_display(3, { 1, 1 });
    auto expect_illegal = [](auto&& operation, char const* name) {
        EXPECT_EQ(error_code_of(operation), error_code::illegal_function_call) << name;
    };
    expect_illegal([&] { draw_line(console, { 0, 0 }, { 4, 1 }); }, "draw_line");
    expect_illegal([&] { draw_box(console, { 0, 0 }, { 4, 1 }); }, "draw_box");
    expect_illegal([&] { flood_fill(console, { 2, 2 }); }, "flood_fill");
    expect_illegal([&] { draw_circle(console, { 9, 9 }, 3.0f); }, "draw_circle");
    EXPECT_TRUE(lit_pixels(console.page()).empty());
}

TEST_F(LineTest, DrawingTouchesThePage)
{
    auto before = console.page().generation;
    draw_line(console, { 0, 0 }, { 4, 1 });
    EXPECT_GT(console.page().generation, before);
}

}
}
