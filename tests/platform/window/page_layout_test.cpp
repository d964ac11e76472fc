#include <gtest/gtest.h>

#include "platform/window/page_layout.h"
#include "platform/window/window_screen.h"

namespace zembriol {
namespace {

TEST(PageLayout, PlacesThePageByItsScale)
{
    struct Case {
        int width, height;
        WindowScale scale;
        PageLayout expected;
    };
    // clang-format off
    Case const cases[] = {
        // Whole factors: a 1000x700 window and a 1366x768 screen stay at 1x.
        { 1000, 700, WindowScale::whole, { 180, 110, 640, 480, 1, false } },
        { 1366, 768, WindowScale::whole, { 363, 144, 640, 480, 1, false } },
        { 1920, 1080, WindowScale::whole, { 320, 60, 1280, 960, 2, false } },
        // Fit: the side that limits fills the area; the factor just above the size.
        { 1000, 700, WindowScale::fit, { 33, 0, 933, 700, 2, true } },
        { 1366, 768, WindowScale::fit, { 171, 0, 1024, 768, 2, true } },
        { 1500, 1100, WindowScale::fit, { 16, 0, 1467, 1100, 3, true } },
        { 1280, 1200, WindowScale::fit, { 0, 120, 1280, 960, 2, false } },  // a whole size is drawn as one
        { 2000, 960, WindowScale::fit, { 360, 0, 1280, 960, 2, false } },
        // Smaller than the page: shrunk from 1x whatever the scale.
        { 300, 200, WindowScale::whole, { 16, 0, 267, 200, 1, true } },
        { 300, 200, WindowScale::fit, { 16, 0, 267, 200, 1, true } },
        { 320, 480, WindowScale::fit, { 0, 120, 320, 240, 1, true } },
    };
    // clang-format on
    for (auto const& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height)
            + (c.scale == WindowScale::fit ? " fit" : " whole"));
        auto const layout = page_layout(c.width, c.height, c.scale);
        EXPECT_EQ(layout, c.expected) << layout.x << "," << layout.y << " " << layout.width << "x" << layout.height
                                      << " factor " << layout.whole_factor << (layout.smoothed ? " smoothed" : "");
    }
}

TEST(PageLayout, MapsWindowPointsToPagePoints)
{
    auto const layout = page_layout(1000, 700, WindowScale::fit);  // 933x700 from x 33
    auto const corner = page_point(layout, 33.0, 0.0);
    EXPECT_EQ(corner.x, 0);
    EXPECT_EQ(corner.y, 0);
    auto const last = page_point(layout, 33.0 + 932.5, 699.5);
    EXPECT_EQ(last.x, 639);
    EXPECT_EQ(last.y, 479);
    EXPECT_LT(page_point(layout, 10.0, 10.0).x, 0);  // in the bar beside the page
}

TEST(PageLayout, NamesItsScales)
{
    EXPECT_EQ(window_scale_named(""), WindowScale::whole);
    EXPECT_EQ(window_scale_named("whole"), WindowScale::whole);
    EXPECT_EQ(window_scale_named("fit"), WindowScale::fit);
    EXPECT_EQ(window_scale_named("Fit"), WindowScale::fit);  // any letter case
    for (auto const* wrong : { "2", "fit ", "integer" })
        EXPECT_EQ(window_scale_named(wrong), std::nullopt) << wrong;
}

TEST(PageLayout, TheFirstWindowIsAsLargeAsTheScaleAllows)
{
    EXPECT_EQ(initial_window_size(1366, 704, WindowScale::whole).x, 640);
    auto const fit = initial_window_size(1366, 704, WindowScale::fit);
    EXPECT_EQ(fit.x, 939);
    EXPECT_EQ(fit.y, 704);
    auto const small = initial_window_size(600, 400, WindowScale::fit);  // never below the page
    EXPECT_EQ(small.x, 640);
    EXPECT_EQ(small.y, 480);
}

}
}
