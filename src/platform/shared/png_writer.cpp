#include "platform/shared/png_writer.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <optional>
#include <png.h>

namespace zembriol {

namespace {

#define ZEMBRIOL_PNG_TEXT(x) #x
#define ZEMBRIOL_PNG_NUMBER(x) ZEMBRIOL_PNG_TEXT(x)
// The library that headers came from, by its run-time name.
constexpr char const* png_library
    = "libpng" ZEMBRIOL_PNG_NUMBER(PNG_LIBPNG_VER_DLLNUM) ".so." ZEMBRIOL_PNG_NUMBER(PNG_LIBPNG_VER_SONUM);
#undef ZEMBRIOL_PNG_NUMBER
#undef ZEMBRIOL_PNG_TEXT

// libpng is opened at the first picture, not at start: most runs take none
// and need neither it nor zlib in memory. It stays loaded for the process.
struct PngLibrary {
    decltype(&png_create_write_struct) create_write_struct;
    decltype(&png_create_info_struct) create_info_struct;
    decltype(&png_destroy_write_struct) destroy_write_struct;
    decltype(&png_set_longjmp_fn) set_longjmp_fn;
    decltype(&png_init_io) init_io;
    decltype(&png_set_IHDR) set_IHDR;
    decltype(&png_set_PLTE) set_PLTE;
    decltype(&png_set_filter) set_filter;
    decltype(&png_write_info) write_info;
    decltype(&png_write_image) write_image;
    decltype(&png_write_end) write_end;
};

template <typename Function> bool find(void* library, char const* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// Nothing, with the reason in `error`, when the library cannot be used.
std::optional<PngLibrary> open_png_library(std::string& error)
{
    void* const library = dlopen(png_library, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library) {
        char const* const why = dlerror();
        error = why ? why : std::string(png_library) + " cannot be opened";
        return std::nullopt;
    }
    PngLibrary png {};
    bool const found = find(library, "png_create_write_struct", png.create_write_struct)
        && find(library, "png_create_info_struct", png.create_info_struct)
        && find(library, "png_destroy_write_struct", png.destroy_write_struct)
        && find(library, "png_set_longjmp_fn", png.set_longjmp_fn) && find(library, "png_init_io", png.init_io)
        && find(library, "png_set_IHDR", png.set_IHDR) && find(library, "png_set_PLTE", png.set_PLTE)
        && find(library, "png_set_filter", png.set_filter) && find(library, "png_write_info", png.write_info)
        && find(library, "png_write_image", png.write_image) && find(library, "png_write_end", png.write_end);
    // The handle is not closed: RTLD_NODELETE keeps the library for the
    // next picture, and opening it again only counts a reference.
    if (!found) {
        error = std::string(png_library) + " lacks a function pictures need";
        return std::nullopt;
    }
    return png;
}

// libpng reports failures by longjmp. Everything live across the jump is a
// plain pointer or value, so nothing is skipped that needs destroying.
bool encode(
    PngLibrary const& lib, std::FILE* file, IndexedImage const& image, png_bytep const* rows, png_colorp palette)
{
    png_structp png = lib.create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = lib.create_info_struct(png);
    if (!info) {
        lib.destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(*lib.set_longjmp_fn(png, longjmp, sizeof(jmp_buf)))) {
        lib.destroy_write_struct(&png, &info);
        return false;
    }
    lib.init_io(png, file);
    lib.set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
        PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    lib.set_PLTE(png, info, palette, static_cast<int>(image.palette.size()));
    lib.set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    lib.write_info(png, info);
    lib.write_image(png, const_cast<png_bytepp>(rows));
    lib.write_end(png, info);
    lib.destroy_write_struct(&png, &info);
    return true;
}

}

bool write_indexed_png(std::string const& path, IndexedImage const& image, std::string& error)
{
    std::string unusable;
    auto const lib = open_png_library(unusable);
    if (!lib) {
        error = "pictures cannot be written: " + unusable;
        return false;
    }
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
    bool const encoded = encode(*lib, file, image, rows.data(), palette.data());
    bool const closed = std::fclose(file) == 0;
    if (!encoded || !closed) {
        error = encoded ? std::strerror(errno) : "the picture could not be encoded";
        return false;
    }
    return true;
}

}
