/*
 * Saves a page as a pair of files, a PNG of its pixels and a text picture of its cells.
 * write_snapshot() checks the name, makes the directory, then writes the picture and after it the
 * text, stopping at the first failure. The text is built in memory by passes over the grid, one
 * for characters and one for colours, so that the same row and column can be compared between the
 * two blocks.
 */
#include "platform/shared/snapshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "ground/bad_setting.h"
#include "ground/cell_drawing.h"
#include "ground/page_text.h"
#include "ground/utf8.h"
#include "platform/shared/plain_file_name.h"

namespace zembriol {

namespace {

constexpr char hex_digits[] = "0123456789abcdef";

// A cell that is no glyph on colour 0: the character it shows in reverse
// (the editing cursor on a letter), else the line, block or dot character
// that stands for its pixels.
void append_drawing(std::string& out, Page const& page, int row, int column)
{
    // The reversed reading is tried first, so a letter under the cursor stays a letter instead of
    // becoming a box character.
    if (auto const reversed = read_reversed_glyph(page, row, column)) {
        out += cp437_to_utf8(reversed->code);
        return;
    }
    append_utf8(out, box_character(read_drawing(page, row, column)));
}

void append_character_rows(std::string& out, Page const& page)
{
    for (int row = 1; row <= grid_rows; ++row) {
        for (int column = 1; column <= grid_columns; ++column) {
            auto const cell = read_cell(page, row, column);
            switch (cell.kind) {
            case CellReading::Kind::blank:
                out += ' ';
                break;
            case CellReading::Kind::glyph:
                out += cp437_to_utf8(cell.code);
                break;
            case CellReading::Kind::other:
                append_drawing(out, page, row, column);
                break;
            }
        }
        out += '\n';
    }
}

void append_colour_rows(std::string& out, Page const& page)
{
    for (int row = 1; row <= grid_rows; ++row) {
        for (int column = 1; column <= grid_columns; ++column) {
            auto const cell = read_cell(page, row, column);
            // The mask keeps the index within the 16 digits: colour 10 prints as "a". Blank and
            // drawn cells have no single glyph colour to print and show a dot.
            out += cell.kind == CellReading::Kind::glyph ? hex_digits[cell.color & 0x0F] : '.';
        }
        out += '\n';
    }
}

bool write_text_file(std::string const& path, std::string const& text, std::string& error)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    bool const written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Buffered text may reach the disk only at the close, so its result counts as well. The file
    // is closed even after a short write.
    bool const closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}

IndexedImage page_image(Page const& page)
{
    IndexedImage image;
    image.width = page_width;
    image.height = page_height;
    // Pixels are copied, so the image stays valid when the page changes later.
    image.pixels.assign(page.pixels.begin(), page.pixels.end());
    image.palette = palette_in_8_bits(page.palette);
    return image;
}

std::string page_text_picture(Page const& page, int bells)
{
    std::string out;
    // Room for two blocks of rows, each with its line end, at two bytes a character, plus the
    // closing lines. This is an estimate: the string grows if the UTF-8 needs more.
    out.reserve(2 * grid_rows * (grid_columns + 1) * 2 + 64);
    append_character_rows(out, page);
    out += '\n';
    append_colour_rows(out, page);
    out += '\n';
    out += "display cursor: " + std::to_string(page.display_cursor.row) + ","
        + std::to_string(page.display_cursor.column) + "\n";
    out += "bells: " + std::to_string(bells) + "\n";
    return out;
}

void check_snapshot_directory(std::string_view setting, std::string const& directory)
{
    if (directory.empty())
        return;
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    // Making the directories without an error is not enough: the path must then be a directory.
    // When that test fails, its own error is replaced by "not a directory".
    if (!error && !std::filesystem::is_directory(directory, error))
        error = std::make_error_code(std::errc::not_a_directory);
    if (error)
        throw BadSetting(setting, directory, "a directory the pictures can be written to (" + error.message() + ")");
}

bool write_snapshot(
    std::string const& directory, std::string const& name, Page const& page, int bells, std::string& error)
{
    if (!is_plain_file_name(name)) {
        error = "\"" + name + "\" is not a plain file name";
        return false;
    }
    // A failure here is not reported by itself; if the directory is unusable, opening the picture
    // file fails and gives the reason.
    std::error_code ignored;
    std::filesystem::create_directories(directory, ignored);

    // The endings are appended to the name, not swapped for one it has: "a.b" gives "a.b.png" and
    // "a.b.txt".
    auto const base = (std::filesystem::path(directory) / name).string();
    std::string png_error;
    if (!write_indexed_png(base + ".png", page_image(page), png_error)) {
        error = base + ".png: " + png_error;
        return false;
    }
    // By now the picture is on disk, and it stays there if the text cannot be written.
    return write_text_file(base + ".txt", page_text_picture(page, bells), error);
}

}
