// The fit scale in a window under a private X server: the page as large as
// fits, 4:3, its edges sharp. Each grab is compared with the page scaled
// by the same rule here (square blocks at the next whole factor, then
// linear filtering down to the size), and every cell edge of a pattern of
// cells must change colour within one pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "page_window_fixture.h"
#include "platform/window/page_layout.h"

namespace zembriol {
namespace {

using namespace std::chrono_literals;

struct FitCase {
    char const* name;
    int screen_width, screen_height;
    int window_width, window_height;  // resized to this; 0: as it opens
    bool full_screen;
    PageLayout expected;  // the page within the window
};

void PrintTo(FitCase const& c, std::ostream* out) { *out << c.name; }

std::uint32_t rgb(Rgb6 colour)
{
    return (std::uint32_t { to_8_bit(colour.red) } << 16) | (std::uint32_t { to_8_bit(colour.green) } << 8)
        | to_8_bit(colour.blue);
}

int channel(std::uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }

int difference(std::uint32_t a, std::uint32_t b)
{
    int most = 0;
    for (int shift : { 0, 8, 16 })
        most = std::max(most, std::abs(channel(a, shift) - channel(b, shift)));
    return most;
}

// The window's pixel (x, y) as the rule makes it: the page at the whole
// factor, sampled linearly at the pixel's centre.
std::uint32_t expected_pixel(Page const& page, PageLayout const& layout, int x, int y)
{
    if (x < layout.x || y < layout.y || x >= layout.x + layout.width || y >= layout.y + layout.height)
        return 0;
    int const factor = layout.whole_factor;
    int const big_width = page_width * factor, big_height = page_height * factor;
    double const u = (x - layout.x + 0.5) * big_width / layout.width - 0.5;
    double const v = (y - layout.y + 0.5) * big_height / layout.height - 0.5;
    auto const at = [&](int bx, int by) {
        bx = std::clamp(bx, 0, big_width - 1);
        by = std::clamp(by, 0, big_height - 1);
        return rgb(page.palette[page.at(bx / factor, by / factor)]);
    };
    int const u0 = static_cast<int>(std::floor(u)), v0 = static_cast<int>(std::floor(v));
    double const fu = u - u0, fv = v - v0;
    std::uint32_t result = 0;
    for (int shift : { 0, 8, 16 }) {
        double const top = channel(at(u0, v0), shift) * (1 - fu) + channel(at(u0 + 1, v0), shift) * fu;
        double const bottom = channel(at(u0, v0 + 1), shift) * (1 - fu) + channel(at(u0 + 1, v0 + 1), shift) * fu;
        result |= static_cast<std::uint32_t>(std::lround(top * (1 - fv) + bottom * fv)) << shift;
    }
    return result;
}

class WindowFitScaleTest : public testing::PageWindowTest, public ::testing::WithParamInterface<FitCase> {
protected:
    WindowFitScaleTest()
        : PageWindowTest(GetParam().screen_width, GetParam().screen_height, WindowScale::fit)
    {
    }

    // Cells in a checkerboard of two colours, a line of text over them.
    void draw_cells()
    {
        Page& page = *m_page;
        for (int y = 0; y < page_height; ++y) {
            for (int x = 0; x < page_width; ++x)
                page.at(x, y) = ((x / cell_width + y / cell_height) % 2) ? 15 : 1;
        }
        put_text(2, 3, "TENSILE STRENGTH  60,000 PSI");
    }
};

// Runs of pixels that are neither of two colours, along a line: each no
// longer than one pixel. The first longer one, if any.
std::string soft_edges(
    testing::XwdImage const& image, bool across, int at, int from, int to, std::uint32_t a, std::uint32_t b)
{
    int run = 0;
    for (int i = from; i < to; ++i) {
        auto const pixel = across ? image.at(i, at) : image.at(at, i);
        bool const pure = difference(pixel, a) <= 4 || difference(pixel, b) <= 4;
        run = pure ? 0 : run + 1;
        if (run > 1)
            return (across ? "row " : "column ") + std::to_string(at) + ": a soft edge at " + std::to_string(i);
    }
    return "";
}

TEST_P(WindowFitScaleTest, ShowsThePageAsLargeAsFitsWithSharpEdges)
{
    auto const& c = GetParam();
    open_window();
    draw_cells();
    auto const id = std::to_string(m_window);
    if (c.window_width > 0)
        xdotool(
            "windowsize --sync " + id + " " + std::to_string(c.window_width) + " " + std::to_string(c.window_height));
    if (c.full_screen) {
        xdotool("windowfocus --sync " + id);
        xdotool("key alt+Return");
        pump_until([&] { return m_keys.peek().has_value(); });
    }
    auto const opened = c.window_width > 0 ? std::pair { c.window_width, c.window_height }
                                           : std::pair { c.expected.width, c.expected.height };
    int const width = c.full_screen ? c.screen_width : opened.first;
    int const height = c.full_screen ? c.screen_height : opened.second;
    std::string problem;
    std::optional<testing::XwdImage> image;
    // Until the window shows the page at its size as the rule draws it.
    long off = 0;
    pump_until([&] {
        image = grab_at(width, height, problem);
        if (!image)
            return false;
        off = 0;
        std::ostringstream first;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                auto const wanted = expected_pixel(*m_page, c.expected, x, y);
                if (difference(image->at(x, y), wanted) > 24 && off++ == 0)
                    first << "(" << x << "," << y << ") is " << std::hex << image->at(x, y) << ", not " << wanted;
            }
        }
        problem = first.str();
        return off == 0;
    });
    ASSERT_TRUE(image) << problem;
    EXPECT_EQ(off, 0) << problem << " (" << off << " pixels)";
    EXPECT_EQ(page_layout(width, height, WindowScale::fit), c.expected);

    // The checkerboard below the text: every cell edge within one pixel.
    auto const blue = rgb(default_palette[1]), white = rgb(default_palette[15]);
    auto const& e = c.expected;
    for (int row = 8; row < 30; row += 5) {
        int const y = e.y + (row * cell_height + cell_height / 2) * e.height / page_height;
        EXPECT_EQ(soft_edges(*image, true, y, e.x + 2, e.x + e.width - 2, blue, white), "");
    }
    for (int column = 5; column < 80; column += 13) {
        int const x = e.x + (column * cell_width + cell_width / 2) * e.width / page_width;
        int const top = e.y + 8 * cell_height * e.height / page_height;
        EXPECT_EQ(soft_edges(*image, false, x, top, e.y + e.height - 2, blue, white), "");
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sizes, WindowFitScaleTest, ::testing::Values(
    // No window manager: the screen's whole height less the frame's room.
    FitCase { "LaptopWindow", 1366, 768, 0, 0, false, { 0, 0, 939, 704, 2, true } },
    FitCase { "LaptopFullScreen", 1366, 768, 0, 0, true, { 171, 0, 1024, 768, 2, true } },
    FitCase { "SmallWindow", 1366, 768, 1000, 700, false, { 33, 0, 933, 700, 2, true } },
    FitCase { "LargeWindow", 1600, 1200, 1500, 1100, false, { 16, 0, 1467, 1100, 3, true } }),
    [](auto const& info) { return std::string(info.param.name); });
// clang-format on

}
}
