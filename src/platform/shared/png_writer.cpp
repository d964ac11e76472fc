#include "platform/shared/png_writer.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <png.h>

namespace zembriol {

namespace {

// libpng reports failures by longjmp. Everything live across the jump is a
// plain pointer or value, so nothing is skipped that needs destroying.
bool encode(std::FILE* file, IndexedImage const& image, png_bytep const* rows, png_colorp palette)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
        PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, static_cast<int>(image.palette.size()));
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}

bool write_indexed_png(std::string const& path, IndexedImage const& image, std::string& error)
{
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y)
        rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(
            image.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width));
    std::vector<png_color> palette;
    for (auto const& entry : image.palette)
        palette.push_back({ entry.red, entry.green, entry.blue });

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    bool const encoded = encode(file, image, rows.data(), palette.data());
    bool const closed = std::fclose(file) == 0;
    if (!encoded || !closed) {
        error = encoded ? std::strerror(errno) : "the picture could not be encoded";
        return false;
    }
    return true;
}

}
