/*
 * Compares a page with a stored picture and, when they differ, leaves two pictures beside the
 * stored one: the page as shown and a map of the differences. Palette and pixel indices must both
 * be equal, so the same look through other indices still fails. The page pictures are turned into
 * IndexedImage only on failure, for the PNG writer.
 */
#include "e2e/expected_picture.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ground/indexed_image.h"
#include "platform/shared/png_writer.h"

namespace zembriol::testing {

namespace {

// Page colours use indices 0 to 15, so this one cannot be mistaken for a colour of the page.
constexpr std::uint8_t differing_pixel = 16;  // the diff picture's white, after the 16 page colours

Rgb8 colour_of(std::uint32_t rgb)
{
    // Each cast keeps the low eight bits: 0x123456 gives 0x12, 0x34 and 0x56.
    return { static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
        static_cast<std::uint8_t>(rgb) };
}

IndexedImage image_of(PagePicture const& picture)
{
    IndexedImage image { PagePicture::width, PagePicture::height, picture.pixels, {} };
    for (auto const rgb : picture.palette)
        image.palette.push_back(colour_of(rgb));
    return image;
}

// The expected picture at a quarter of its brightness, each pixel that
// differs from SHOWN white.
IndexedImage difference_of(PagePicture const& shown, PagePicture const& expected)
{
    IndexedImage image { PagePicture::width, PagePicture::height, expected.pixels, {} };
    for (auto const rgb : expected.palette) {
        auto const colour = colour_of(rgb);
        // Even a full 255 becomes 63, so the white marks stand out from the brightest page colour.
        image.palette.push_back({ static_cast<std::uint8_t>(colour.red / 4),
            static_cast<std::uint8_t>(colour.green / 4), static_cast<std::uint8_t>(colour.blue / 4) });
    }
    // Brings the palette to exactly 16 entries, whatever the file held, so that the white pushed
    // next lands at index 16.
    image.palette.resize(differing_pixel, Rgb8 { 0, 0, 0 });
    image.palette.push_back({ 255, 255, 255 });
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        if (shown.pixels.at(i) != expected.pixels.at(i))
            image.pixels[i] = differing_pixel;
    }
    return image;
}

}

::testing::AssertionResult matches_expected_picture(PagePicture const& shown, std::filesystem::path const& expected)
{
    // A missing or malformed expected picture throws here; it is not returned as a failed
    // assertion.
    auto const wanted = read_page_picture(expected.string());
    if (shown.palette == wanted.palette && shown.pixels == wanted.pixels)
        return ::testing::AssertionSuccess();

    std::ostringstream message;
    message << "the picture differs from " << expected.string() << ":";
    if (shown.palette != wanted.palette)
        message << " its palette differs;";
    std::size_t differing = 0;
    std::optional<std::size_t> first;
    for (std::size_t i = 0; i < shown.pixels.size(); ++i) {
        if (shown.pixels[i] != wanted.pixels.at(i)) {
            ++differing;
            // Keeps the first index once it is set. It stays empty when only the palettes differ,
            // and the message then gives no position.
            first = first.value_or(i);
        }
    }
    message << " " << differing << " pixel(s) differ";
    // Turns the index back into a position: 1283 is (3, 2).
    if (first)
        message << ", the first at (" << *first % PagePicture::width << ", " << *first / PagePicture::width << ")";

    // For title.png the two files are title.actual.png and title.diff.png in the same folder.
    auto const stem = (expected.parent_path() / expected.stem()).string();
    auto const actual_path = stem + ".actual.png";
    auto const diff_path = stem + ".diff.png";
    std::string error;
    // The second picture is tried only after the first was written, so the error reported belongs
    // to the write that failed.
    if (write_indexed_png(actual_path, image_of(shown), error)
        && write_indexed_png(diff_path, difference_of(shown, wanted), error))
        message << ". The picture shown: " << actual_path << "; the difference (white): " << diff_path
                << ". make update-pictures accepts the pictures as they are now.";
    else
        message << ". The pictures of the difference could not be written: " << error;
    return ::testing::AssertionFailure() << message.str();
}

}
