// Draws the title screen's emblem as the program's icons: for each SIZE,
// DIRECTORY/SIZExSIZE/apps/zembriol.png, as an icon theme lays them out.
//
//     make_icons DIRECTORY SIZE...
//
// Fails with a message and exit status 1 when a size is not a number of at
// least 16 or a file cannot be written.

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/emblem_icon.h"
#include "platform/headless/headless_host.h"
#include "platform/shared/png_writer.h"

namespace {

int icon_size(std::string const& text)
{
    int size = 0;
    auto const [end, fault] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (fault != std::errc {} || end != text.data() + text.size() || size < 16)
        throw std::invalid_argument("the size \"" + text + "\" is not a whole number of at least 16");
    return size;
}

void write_icon(std::filesystem::path const& directory, int size)
{
    auto page_host = zembriol::make_headless_host({}, {});
    auto const icon = zembriol::emblem_icon(*page_host, size);
    auto const folder = directory / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::filesystem::create_directories(folder);
    std::string error;
    auto const path = (folder / "zembriol.png").string();
    if (!zembriol::write_indexed_png(path, icon, error))
        throw std::runtime_error(path + ": " + error);
}

}

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_icons DIRECTORY SIZE...\n");
        return 1;
    }
    try {
        for (int i = 2; i < argc; ++i)
            write_icon(argv[1], icon_size(argv[i]));
    } catch (std::exception const& error) {
        std::fprintf(stderr, "make_icons: %s\n", error.what());
        return 1;
    }
    return 0;
}
