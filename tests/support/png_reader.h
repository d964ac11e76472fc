#pragma once

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace zembriol::testing {

// A PNG as the file holds it, read back with libpng without conversion
// (for an 8-bit palette picture: one index per pixel). A test that uses it
// links libpng (zb_headless brings it).
struct PngContents {
    std::uint32_t width { 0 }, height { 0 };
    int bit_depth { 0 };
    int color_type { 0 };
    struct Entry {
        std::uint8_t red, green, blue;
        bool operator==(Entry const&) const = default;
    };
    std::vector<Entry> palette;
    std::vector<std::uint8_t> pixels;  // rows top first, width bytes each (8-bit pictures)

    std::uint8_t at(std::uint32_t x, std::uint32_t y) const { return pixels[y * width + x]; }
};

// nullopt when the file is missing or is not a PNG libpng can read.
inline std::optional<PngContents> read_png(std::string const& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return std::nullopt;
    PngContents* out = new PngContents;  // a plain pointer: safe across libpng's longjmp
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        delete out;
        return std::nullopt;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    out->width = png_get_image_width(png, info);
    out->height = png_get_image_height(png, info);
    out->bit_depth = png_get_bit_depth(png, info);
    out->color_type = png_get_color_type(png, info);
    png_colorp entries = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &entries, &count) != 0) {
        for (int i = 0; i < count; ++i)
            out->palette.push_back({ entries[i].red, entries[i].green, entries[i].blue });
    }
    out->pixels.resize(png_get_rowbytes(png, info) * out->height);
    for (std::uint32_t y = 0; y < out->height; ++y)
        png_read_row(png, out->pixels.data() + y * png_get_rowbytes(png, info), nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    std::optional<PngContents> result { std::move(*out) };
    delete out;
    return result;
}

}
