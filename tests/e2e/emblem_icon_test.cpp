// The program's icon against the emblem of its own title screen: the same
// pixels at 128, doubled at 256, and at every size a drawing centred on
// black with room around it, in the emblem's two colours.
#include "e2e_support.h"

#include <algorithm>

#include "app/emblem_icon.h"
#include "platform/headless/headless_host.h"

namespace zembriol::testing {
namespace {

IndexedImage icon(int size)
{
    // The host lives only until the icon is returned; each call makes a new one.
    auto host = make_headless_host({}, {});
    return emblem_icon(*host, size);
}

// Inclusive bounds that start inside out, so the first drawn pixel replaces all four. With nothing
// drawn, right stays below left.
struct Box {
    int left { 1 << 20 }, top { 1 << 20 }, right { -1 }, bottom { -1 };
};

// Where f(x, y) is not 0, within WIDTH x HEIGHT.
template <typename Pixel> Box drawn_box(int width, int height, Pixel const& f)
{
    Box box;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (f(x, y) == 0)
                continue;
            box = { std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y) };
        }
    }
    return box;
}

int pixel(IndexedImage const& image, int x, int y)
{
    return image.pixels.at(static_cast<std::size_t>(y * image.width + x));
}

// The emblem's corner of the title screen, inside the frame.
constexpr int corner_left = 10, corner_top = 10, corner_right = 200, corner_bottom = 100;

TEST(EmblemIconTest, At128ItIsTheTitleScreensEmblemPixelForPixelAndAt256EachPixelDoubled)
{
    // The name after snap is the one the picture is read back by.
    auto const run = run_script("snap title\n");
    ASSERT_TRUE(ended_normally(run.result));
    auto const title = run.page("title");
    // The scan starts at (0, 0) and blanks out what lies before the corner, so the box stays in
    // page coordinates and can index the title directly. The right and bottom limits are
    // exclusive.
    auto const emblem = drawn_box(corner_right, corner_bottom,
        [&](int x, int y) { return x < corner_left || y < corner_top ? 0 : title.at(x, y); });
    // Fails when the corner is empty, which would leave the comparisons below without a subject.
    ASSERT_GT(emblem.right, emblem.left);

    for (int factor : { 1, 2 }) {
        auto const image = icon(128 * factor);
        auto const drawn = drawn_box(image.width, image.height, [&](int x, int y) { return pixel(image, x, y); });
        // The sizes must agree before the pixels are compared, because the loop derives title
        // coordinates from the icon's box. An emblem 111 pixels wide must be 222 wide at factor 2.
        ASSERT_EQ(drawn.right - drawn.left + 1, (emblem.right - emblem.left + 1) * factor);
        ASSERT_EQ(drawn.bottom - drawn.top + 1, (emblem.bottom - emblem.top + 1) * factor);
        int differing = 0;
        for (int y = drawn.top; y <= drawn.bottom; ++y) {
            for (int x = drawn.left; x <= drawn.right; ++x) {
                // Integer division maps each block of factor x factor icon pixels to one title
                // pixel: at factor 2, offsets 0 and 1 both read offset 0, and 2 and 3 read 1.
                int const shown
                    = title.at(emblem.left + (x - drawn.left) / factor, emblem.top + (y - drawn.top) / factor);
                // Adds 1 for a mismatch, so a wrong icon gives one failure with a count, not one
                // for each pixel.
                differing += pixel(image, x, y) != shown;
            }
        }
        EXPECT_EQ(differing, 0) << "at " << image.width;
        auto const& palette = image.palette;
        ASSERT_EQ(palette.size(), 16u);
        for (std::size_t i = 0; i < palette.size(); ++i) {
            // Packed as 0xRRGGBB, the form in which PagePicture keeps its palette.
            auto const rgb = (std::uint32_t { palette[i].red } << 16) | (palette[i].green << 8) | palette[i].blue;
            EXPECT_EQ(rgb, title.palette.at(i)) << "palette entry " << i;
        }
    }
}

TEST(EmblemIconTest, EverySizeIsSquareCentredWithRoomAroundAndBothColours)
{
    for (int size : { 16, 32, 48, 64, 128, 256 }) {
        auto const image = icon(size);
        // Asserted before the scan, which takes SIZE for both sides when it reads pixels.
        ASSERT_EQ(image.width, size);
        ASSERT_EQ(image.height, size);
        auto const drawn = drawn_box(size, size, [&](int x, int y) { return pixel(image, x, y); });
        // The margin grows with the icon: 1 pixel at 16, 8 at 128, 16 at 256.
        int const room = size / 16;
        EXPECT_GE(drawn.left, room) << size;
        EXPECT_GE(drawn.top, room) << size;
        // Compares the left margin with the right one. An odd remainder cannot be halved, so they
        // may differ by 1: a drawing 13 wide at size 16 leaves 1 and 2.
        EXPECT_LE(std::abs(drawn.left - (size - 1 - drawn.right)), 1) << size;
        EXPECT_LE(std::abs(drawn.top - (size - 1 - drawn.bottom)), 1) << size;
        // The emblem and its triangle stay visible, and nothing else is drawn.
        for (int colour : { 9, 10 })
            EXPECT_NE(std::count(image.pixels.begin(), image.pixels.end(), colour), 0) << size << ": no " << colour;
        EXPECT_EQ(
            std::count_if(image.pixels.begin(), image.pixels.end(), [](int c) { return c != 0 && c != 9 && c != 10; }),
            0)
            << size;
    }
}

}
}
