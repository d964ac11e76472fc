/*
 * Turns an xwd dump of a window into 8-bit RGB pixels and compares them with a 640x480 page.
 * grab_window runs xwd and hands its output to decode_xwd, which checks the header and the data
 * length before it reads a pixel. Both return nullopt with a reason in `error` on failure and
 * leave `error` alone on success. page_mismatch then expects the page enlarged by a whole factor,
 * centred on black, and returns an empty string when every pixel agrees.
 */
#include "xwd_image.h"

#include <algorithm>
#include <bit>
#include <sstream>

#include "x_server.h"

namespace zembriol::testing {

namespace {

// The header's fields, each a big-endian 32-bit word.
enum HeaderField {
    // The order is the file's layout, since a field's value times 4 is its byte offset:
    // bits_per_pixel is 11, so it lies at byte 44.
    header_size,
    file_version,
    pixmap_format,
    pixmap_depth,
    pixmap_width,
    pixmap_height,
    xoffset,
    byte_order,
    bitmap_unit,
    bitmap_bit_order,
    bitmap_pad,
    bits_per_pixel,
    bytes_per_line,
    visual_class,
    red_mask,
    green_mask,
    blue_mask,
    bits_per_rgb,
    colormap_entries,
    ncolors,
    // Not a field but their count, 20, which makes the shortest acceptable header 80 bytes.
    header_fields,
};

constexpr std::uint32_t zpixmap = 2;
constexpr std::uint32_t true_color = 4;
constexpr std::uint32_t direct_color = 5;
constexpr std::size_t color_entry_size = 12;

// Takes the most significant byte first in either order: the little-endian bytes 33 22 11 are read
// from the end and give 0x112233. The caller must keep the range within the file.
std::uint32_t word_at(std::string_view file, std::size_t offset, bool big_endian, int bytes)
{
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        auto const byte
            = static_cast<std::uint8_t>(file[offset + static_cast<std::size_t>(big_endian ? i : bytes - 1 - i)]);
        value = (value << 8) | byte;
    }
    return value;
}

// A colour channel of a pixel, brought to 8 bits.
std::uint32_t channel(std::uint32_t pixel, std::uint32_t mask)
{
    // An empty mask has 32 trailing zeros, and shifting a 32-bit value by 32 is undefined.
    if (mask == 0)
        return 0;
    auto const shift = std::countr_zero(mask);
    auto const width = std::popcount(mask);
    auto value = (pixel & mask) >> shift;
    // Narrow channels are stretched so that full stays full: in 5 bits, 31 becomes 255 and 16
    // becomes 131. Wide ones lose their low bits, so 1023 in 10 bits becomes 255.
    if (width < 8)
        value = value * 255 / ((1u << width) - 1);
    else if (width > 8)
        value >>= (width - 8);
    return value;
}

}

std::optional<XwdImage> decode_xwd(std::string_view file, std::string& error)
{
    if (file.size() < header_fields * 4) {
        error = "the file is shorter than an XWD header";
        return std::nullopt;
    }
    auto field = [&](HeaderField f) { return word_at(file, static_cast<std::size_t>(f) * 4, true, 4); };
    if (field(file_version) != 7 || field(pixmap_format) != zpixmap) {
        error = "not a version 7 ZPixmap XWD file";
        return std::nullopt;
    }
    if (field(visual_class) != true_color && field(visual_class) != direct_color) {
        error = "not a true-colour picture";
        return std::nullopt;
    }
    auto const bpp = field(bits_per_pixel);
    if (bpp != 32 && bpp != 24) {
        error = "unexpected bits per pixel: " + std::to_string(bpp);
        return std::nullopt;
    }
    XwdImage image;
    image.width = static_cast<int>(field(pixmap_width));
    image.height = static_cast<int>(field(pixmap_height));
    auto const line = field(bytes_per_line);
    // Pixels start after the header, whose stated size can exceed the fixed fields, and after the
    // colour table, which is skipped because the masks alone give the channels.
    auto const data = field(header_size) + field(ncolors) * color_entry_size;
    if (file.size() < data + static_cast<std::size_t>(line) * static_cast<std::size_t>(image.height)) {
        error = "the picture data is cut short";
        return std::nullopt;
    }
    // This order concerns the pixels only; the header words are big-endian regardless.
    bool const big_endian = field(byte_order) == 1;
    int const bytes = static_cast<int>(bpp / 8);
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Rows advance by the stated line length, which may include padding after the last
            // pixel.
            auto const offset = data + static_cast<std::size_t>(y) * line + static_cast<std::size_t>(x * bytes);
            auto const pixel = word_at(file, offset, big_endian, bytes);
            image.pixels[static_cast<std::size_t>(y * image.width + x)] = (channel(pixel, field(red_mask)) << 16)
                | (channel(pixel, field(green_mask)) << 8) | channel(pixel, field(blue_mask));
        }
    }
    return image;
}

std::optional<XwdImage> grab_window(std::string const& display, unsigned long window, std::string& error)
{
    auto const file
        = command_output("DISPLAY=" + display + " xwd -silent -id " + std::to_string(window) + " 2>/dev/null");
    if (!file) {
        error = "xwd failed";
        return std::nullopt;
    }
    return decode_xwd(*file, error);
}

std::string page_mismatch(XwdImage const& image, std::function<std::uint32_t(int x, int y)> const& page_rgb)
{
    constexpr int width = 640, height = 480;
    // A 1300x1000 window gives scale 2, left 10 and top 20. The lower bound of 1 prevents a
    // division by zero in windows smaller than the page.
    int const scale = std::max(1, std::min(image.width / width, image.height / height));
    int const left = (image.width - width * scale) / 2;
    int const top = (image.height - height * scale) / 2;
    long differing = 0;
    std::ostringstream first;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            int const px = (x - left) / scale, py = (y - top) / scale;
            // Division rounds towards zero, so with left 10 and scale 2 the border pixel x = 9
            // also gets px 0; hence the tests on x and y themselves.
            bool const inside = x >= left && y >= top && px < width && py < height;
            auto const expected = inside ? page_rgb(px, py) : 0u;
            if (image.at(x, y) == expected)
                continue;
            // Only the first difference is described; later ones are just counted.
            if (differing++ == 0)
                first << "window pixel (" << x << "," << y << ") is " << std::hex << image.at(x, y) << ", not "
                      << expected;
        }
    }
    if (differing == 0)
        return "";
    return first.str() + " (" + std::to_string(differing) + " pixels differ, scale " + std::to_string(scale) + ")";
}

}
