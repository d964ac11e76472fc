/*
 * Compares the pixels that draw_circle lights with listed sets and with other circles, then checks
 * the arguments it refuses. Most tests go through circle_pixels, which starts each circle on a
 * cleared page and returns its lit pixels, so two results can be compared within one expression.
 */
#include <cmath>
#include <limits>

#include "drawing_fixture.h"

namespace zembriol::testing {
namespace {

using CircleTest = DrawingTest;

Pixels circle_pixels(Console& console, PixelPoint centre, Single radius)
{
    console.clear_screen();
    draw_circle(console, centre, radius);
    return lit_pixels(console.page());
}

TEST_F(CircleTest, RadiusFourAboutTheEmblemCentre)
{
    // The outline reaches from 46 to 54 on both axes, four pixels either side of the centre.
    Pixels const want = { { 46, 49 }, { 46, 50 }, { 46, 51 }, { 47, 47 }, { 47, 48 }, { 47, 52 }, { 47, 53 },
        { 48, 47 }, { 48, 53 }, { 49, 46 }, { 49, 54 }, { 50, 46 }, { 50, 54 }, { 51, 46 }, { 51, 54 }, { 52, 47 },
        { 52, 53 }, { 53, 47 }, { 53, 48 }, { 53, 52 }, { 53, 53 }, { 54, 49 }, { 54, 50 }, { 54, 51 } };
    EXPECT_EQ(circle_pixels(console, { 50, 50 }, 4.0f), want);
    EXPECT_EQ(console.canvas().last_point(), (PixelPoint { 50, 50 }));
}

TEST_F(CircleTest, RadiusRoundsHalvesToEven)
{
    PixelPoint const centre { 100, 100 };
    EXPECT_EQ(circle_pixels(console, centre, 0.0f), (Pixels { { 100, 100 } }));
    Pixels const radius_2 = { { 98, 99 }, { 98, 100 }, { 98, 101 }, { 99, 98 }, { 99, 102 }, { 100, 98 }, { 100, 102 },
        { 101, 98 }, { 101, 102 }, { 102, 99 }, { 102, 100 }, { 102, 101 } };
    EXPECT_EQ(circle_pixels(console, centre, 2.0f), radius_2);

    // Halves go to the even neighbour: 0.5 gives 0 and 2.5 gives 2, where rounding them up would
    // give 1 and 3.
    struct {
        Single given;
        Single rounded;
    } const cases[] = { { 0.5f, 0.0f }, { 1.5f, 2.0f }, { 2.5f, 2.0f }, { 3.5f, 4.0f }, { 0.49f, 0.0f },
        { 2.51f, 3.0f }, { 32767.4f, 32767.0f } };
    for (auto const& c : cases)
        EXPECT_EQ(circle_pixels(console, centre, c.given), circle_pixels(console, centre, c.rounded)) << c.given;
}

TEST_F(CircleTest, ClippedAtThePageEdge)
{
    auto whole = circle_pixels(console, { 50, 50 }, 7.0f);
    Pixels want;
    for (auto [x, y] : whole) {
        // The whole circle is moved from (50, 50) to (3, 2) and loses the pixels that fall left of
        // or above the page. It reaches only x = 10 and y = 9, so the other edges need no test.
        if (x - 50 + 3 >= 0 && y - 50 + 2 >= 0)
            want.emplace_back(x - 50 + 3, y - 50 + 2);
    }
    EXPECT_EQ(circle_pixels(console, { 3, 2 }, 7.0f), sorted(want));
    // Wholly off the page: nothing, no error.
    EXPECT_EQ(circle_pixels(console, { -100, 700 }, 10.0f), Pixels {});
}

TEST_F(CircleTest, RefusedArgumentsDrawNothing)
{
    // The sign is judged before the size: -0 and a NaN with its sign set are illegal calls, while
    // a plain NaN is an overflow. 32767.5 rounds to 32768, one past the 16-bit limit.
    struct {
        Single radius;
        int color;
        std::uint16_t code;
    } const cases[] = {
        { -3.0f, current_color, error_code::illegal_function_call },
        { -0.0f, current_color, error_code::illegal_function_call },
        { -std::numeric_limits<Single>::quiet_NaN(), current_color, error_code::illegal_function_call },
        { 4.0f, -2, error_code::illegal_function_call },
        { 4.0f, -32768, error_code::illegal_function_call },
        { 32767.5f, current_color, error_code::overflow },
        { 40000.0f, current_color, error_code::overflow },
        { std::numeric_limits<Single>::infinity(), current_color, error_code::overflow },
        { std::numeric_limits<Single>::quiet_NaN(), current_color, error_code::overflow },
    };
    for (auto const& c : cases) {
        EXPECT_EQ(error_code_of([&] {
            draw_circle(console, { 320, 240 }, c.radius, c.color);
        }),
            c.code)
            << "radius " << c.radius << " colour " << c.color;
        EXPECT_TRUE(lit().empty());
    }
}

}
}
