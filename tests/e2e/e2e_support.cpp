/*
 * Runs the built program for the end-to-end tests, parses the pictures a run writes and compares
 * them with what a test expects. Both run functions fill a BinaryRun and hand it to run_binary; a
 * ScriptRun keeps the result and reads a picture by name each time it is asked. Unreadable or
 * misshapen pictures throw, while the comparisons return an AssertionResult that says what
 * differs. For graphics, a test draws a ReferencePage and compares it pixel by pixel outside the
 * text cells, whose content shows_text checks from the text picture.
 */
#include "e2e_support.h"

#include <filesystem>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "support/png_reader.h"
#include "support/utf8_text.h"

namespace zembriol::testing {

namespace {

std::vector<std::string> split_lines(std::string const& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

int number_after(std::string const& line, std::string const& label)
{
    // rfind from position 0 can match only at the start, so this is a prefix test.
    if (line.rfind(label, 0) != 0)
        throw std::runtime_error("text picture: expected \"" + label + "\", found \"" + line + "\"");
    // stoi stops at the first character that is no digit, so "12,40" after the label gives 12; it
    // throws when no number follows.
    return std::stoi(line.substr(label.size()));
}

bool in_texts(std::set<std::pair<int, int>> const& cells, int x, int y)
{
    // Pixels count from 0, cells of 8x16 pixels from 1: pixel (8, 16) is in row 2, column 2, and
    // (639, 479) in row 30, column 80.
    return cells.count({ y / 16 + 1, x / 8 + 1 }) != 0;
}

}

std::string TextPicture::text(int row, int column, int length) const
{
    // The rows hold code points, so a column is an index whatever the UTF-8 length of the
    // characters before it. Row 0 becomes a huge index and throws; a length that passes the end of
    // the row is cut short.
    auto const& cells = rows.at(static_cast<std::size_t>(row - 1));
    return encode_utf8(
        std::u32string_view(cells).substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(length)));
}

std::string TextPicture::inside(int row) const
{
    auto line = text(row, 2, 78);
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

TextPicture parse_text_picture(std::string const& text)
{
    auto const lines = split_lines(text);
    if (lines.size() != 64 || !lines[30].empty() || !lines[61].empty())
        throw std::runtime_error("text picture: expected 64 lines with blank lines 31 and 62");
    TextPicture picture;
    for (int i = 0; i < 30; ++i) {
        // Decoded before the width is tested, because 80 cells can take more than 80 bytes. The
        // colours are one byte a cell and need no decoding.
        auto row = decode_utf8(lines[static_cast<std::size_t>(i)]);
        auto const& colors = lines[static_cast<std::size_t>(31 + i)];
        if (row.size() != 80 || colors.size() != 80)
            throw std::runtime_error("text picture: row " + std::to_string(i + 1) + " is not 80 cells wide");
        picture.rows.push_back(std::move(row));
        picture.colors.push_back(colors);
    }
    auto const& cursor = lines[62];
    picture.cursor_row = number_after(cursor, "display cursor: ");
    // The row was read up to the comma; the column follows it. Without a comma, npos + 1 wraps to
    // 0 and stoi throws on the label.
    picture.cursor_column = std::stoi(cursor.substr(cursor.find(',') + 1));
    picture.bells = number_after(lines[63], "bells: ");
    return picture;
}

PagePicture read_page_picture(std::string const& path)
{
    // Tested apart so that a missing picture is told from a damaged one in the message.
    if (!std::filesystem::exists(path))
        throw std::runtime_error("cannot open " + path);
    auto const png = read_png(path);
    if (!png)
        throw std::runtime_error(path + ": not a readable PNG");
    if (png->color_type != PNG_COLOR_TYPE_PALETTE || png->bit_depth != 8 || png->width != PagePicture::width
        || png->height != PagePicture::height || png->palette.empty())
        throw std::runtime_error(path + ": not an 8-bit indexed 640x480 picture");
    PagePicture picture;
    picture.pixels = png->pixels;
    // Packed as red, green, blue from the high byte down: 1, 2, 3 becomes 0x010203. The order of
    // entries is kept, since the pixels are indices into it.
    for (auto const& entry : png->palette)
        picture.palette.push_back(
            (std::uint32_t { entry.red } << 16) | (std::uint32_t { entry.green } << 8) | entry.blue);
    return picture;
}

// Looks for the text picture only; page() reads the .png and throws by itself when that is
// missing.
bool ScriptRun::has_picture(std::string const& name) const { return result.read_text_picture(name).has_value(); }

TextPicture ScriptRun::text(std::string const& name) const
{
    auto const text = result.read_text_picture(name);
    if (!text)
        throw std::runtime_error(name + ".txt was not written");
    return parse_text_picture(*text);
}

PagePicture ScriptRun::page(std::string const& name) const
{
    return read_page_picture(result.picture_path(name, ".png").string());
}

BinaryResult run_redirected(std::string const& input, std::map<std::string, std::string> const& settings)
{
    BinaryRun run;
    run.input = BinaryRun::Handle::pipe;
    run.output = BinaryRun::Handle::pipe;
    run.standard_input = input;
    // Assignment lets a setting replace a value of the same name already in the environment.
    for (auto const& [name, value] : settings)
        run.environment[name] = value;
    return run_binary(run);
}

ScriptRun run_script(std::string const& script)
{
    BinaryRun run;
    run.key_script = script;
    return { run_binary(run) };
}

::testing::AssertionResult ended_normally(BinaryResult const& result) { return ended_with(result, 0); }

::testing::AssertionResult ended_with(BinaryResult const& result, int status)
{
    if (result.timed_out)
        return ::testing::AssertionFailure() << "the run timed out";
    if (result.exit_status != status)
        return ::testing::AssertionFailure()
            << "exit status " << result.exit_status << ", standard error: " << result.standard_error;
    // Output on standard error fails the check for a nonzero STATUS too, not only for 0.
    if (!result.standard_error.empty())
        return ::testing::AssertionFailure() << "standard error: " << result.standard_error;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult shows_text(TextPicture const& picture, int row, int column, std::string_view text, int color)
{
    // Decoded to count cells: the length in bytes would be too large for text outside ASCII.
    auto const expected = decode_utf8(text);
    auto const length = static_cast<int>(expected.size());
    auto const shown = picture.text(row, column, length);
    if (shown != text)
        return ::testing::AssertionFailure() << "row " << row << " from column " << column << " shows \"" << shown
                                             << "\", not \"" << text << "\"; the row: \"" << picture.row(row) << "\"";
    static constexpr char digits[] = "0123456789abcdef";
    for (int i = 0; i < length; ++i) {
        // COLOR must be 0 to 15, as it indexes the digits: 10 is expected as 'a'. A blank has no
        // glyph pixels to colour, so its cell holds '.' whatever COLOR is.
        char const wanted = expected[static_cast<std::size_t>(i)] == U' ' ? '.' : digits[color];
        char const got = picture.color(row, column + i);
        if (got != wanted)
            return ::testing::AssertionFailure() << "row " << row << " column " << column + i << " has colour '" << got
                                                 << "', not '" << wanted << "' (text \"" << text << "\")";
    }
    return ::testing::AssertionSuccess();
}

ReferencePage::ReferencePage()
    : m_pixels(PagePicture::width * PagePicture::height, 0)
{
}

void ReferencePage::plot(int x, int y, int color)
{
    // Pixels are stored row by row: (3, 2) is index 2 * 640 + 3 = 1283. Callers keep x within 0 to
    // 639, since the range check sees only the index.
    m_pixels.at(static_cast<std::size_t>(y * PagePicture::width + x)) = static_cast<std::uint8_t>(color);
}

void ReferencePage::line(int x1, int y1, int x2, int y2, int color)
{
    // Drawn from left to right, so that swapping the ends of a call gives the same pixels despite
    // the uneven rounding below.
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    int const dx = x2 - x1;
    int const dy = y2 - y1;
    int const s = dy >= 0 ? 1 : -1;
    // Steps one pixel at a time along the longer axis, which leaves no gaps; an exact diagonal
    // counts as y-major.
    bool const x_major = dx > dy * s;
    int const major = x_major ? dx : dy * s;
    int const minor = x_major ? dy * s : dx;
    for (int k = 0; k <= major; ++k) {
        // Rounds up from a fraction of 1/4. From (30, 70) to (45, 65), major is 15 and minor 5: k
        // = 1 gives 65 / 60 = 1, k = 4 gives 125 / 60 = 2, and k = 15 gives 5, exactly the end. A
        // single point has major 0 and must skip the division.
        int const j = major == 0 ? 0 : (4 * minor * k + 3 * major) / (4 * major);
        if (x_major)
            plot(x1 + k, y1 + s * j, color);
        else
            plot(x1 + j, y1 + s * k, color);
    }
}

void ReferencePage::box(int x1, int y1, int x2, int y2, int color)
{
    line(x1, y2, x2, y2, color);
    line(x1, y1, x2, y1, color);
    line(x2, y1, x2, y2, color);
    line(x1, y1, x1, y2, color);
}

void draw_reference_emblem(ReferencePage& page, int color, int triangle_color)
{
    int const strokes[][4] = { { 50, 50, 125, 50 }, { 50, 50, 30, 70 }, { 30, 70, 45, 65 }, { 30, 70, 35, 55 },
        { 125, 50, 140, 35 }, { 125, 50, 140, 65 }, { 50, 50, 50, 25 }, { 50, 25, 60, 30 }, { 60, 30, 50, 35 } };
    for (auto const& stroke : strokes)
        page.line(stroke[0], stroke[1], stroke[2], stroke[3], color);
    // The flag filling: rows 27 to 33, from x = 51 to these ends.
    int const fill_ends[] = { 52, 54, 56, 58, 56, 54, 52 };
    // The fill touches the outline without covering it: x = 50 is the flag's upright, and in row
    // 27 the sloping edge takes x = 53 and 54, so the fill ends at 52.
    for (int row = 0; row < 7; ++row)
        for (int x = 51; x <= fill_ends[row]; ++x)
            page.plot(x, 27 + row, color);
    int const ring[][2] = { { 46, 49 }, { 46, 50 }, { 46, 51 }, { 47, 47 }, { 47, 48 }, { 47, 52 }, { 47, 53 },
        { 48, 47 }, { 48, 53 }, { 49, 46 }, { 49, 54 }, { 50, 46 }, { 50, 54 }, { 51, 46 }, { 51, 54 }, { 52, 47 },
        { 52, 53 }, { 53, 47 }, { 53, 48 }, { 53, 52 }, { 53, 53 }, { 54, 49 }, { 54, 50 }, { 54, 51 } };
    for (auto const& point : ring)
        page.plot(point[0], point[1], color);
    // Drawn last because it crosses the stroke along y = 50: at (85, 50) and (95, 50) the
    // triangle's colour must win.
    page.line(85, 35, 85, 65, triangle_color);
    page.line(85, 35, 95, 50, triangle_color);
    page.line(85, 65, 95, 50, triangle_color);
}

::testing::AssertionResult matches_outside_texts(
    PagePicture const& page, ReferencePage const& reference, std::vector<PlacedText> const& texts)
{
    // One entry for each character, blanks included, so the whole 8x16 cell of a blank is left out
    // of the comparison too.
    std::set<std::pair<int, int>> cells;
    for (auto const& text : texts)
        for (int i = 0; i < static_cast<int>(utf8_length(text.text)); ++i)
            cells.insert({ text.row, text.column + i });
    int differing = 0;
    std::ostringstream first;
    for (int y = 0; y < PagePicture::height; ++y)
        for (int x = 0; x < PagePicture::width; ++x) {
            if (in_texts(cells, x, y) || page.at(x, y) == reference.at(x, y))
                continue;
            // Every difference is counted but only eight are named, which keeps the message short
            // when a whole page is wrong.
            if (++differing <= 8)
                first << " (" << x << "," << y << ") is " << page.at(x, y) << ", not " << reference.at(x, y) << ";";
        }
    if (differing != 0)
        return ::testing::AssertionFailure() << differing << " pixels differ:" << first.str();
    return ::testing::AssertionSuccess();
}

}
