// Makes the 8x16 glyphs of code page 437 from a gzip'd PSF1 or PSF2 console
// font: each code is mapped to its Unicode character and the glyph is taken
// through the font's Unicode table. The few codes a font lacks are drawn
// here. Writes a C++ source that defines vga_font().
//
//     make_font FONT.psf.gz OUTPUT.cpp
//
// Fails with a message and exit status 1 on a missing or malformed font.

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ground/cp437.h"
#include "ground/font.h"

namespace {

using zembriol::Glyph;
constexpr std::size_t glyph_bytes = std::tuple_size_v<Glyph>;

struct Font {
    std::vector<Glyph> glyphs;
    std::map<char32_t, std::size_t> glyph_of;  // the first glyph listed for a character
};

[[noreturn]] void fail(std::string const& message) { throw std::runtime_error(message); }

std::vector<std::uint8_t> read_gzip_file(std::string const& path)
{
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file)
        fail("cannot open " + path);
    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, 65536> chunk {};
    for (;;) {
        int got = gzread(file, chunk.data(), static_cast<unsigned>(chunk.size()));
        if (got < 0) {
            int code = 0;
            std::string why = gzerror(file, &code);
            gzclose(file);
            fail("cannot read " + path + ": " + why);
        }
        if (got == 0)
            break;
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
    }
    gzclose(file);
    return bytes;
}

std::uint32_t little_endian_32(std::vector<std::uint8_t> const& bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8
        | static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

void read_glyphs(Font& font, std::vector<std::uint8_t> const& bytes, std::size_t at, std::size_t count)
{
    if (count == 0 || at + count * glyph_bytes > bytes.size())
        fail("the glyph data is truncated");
    font.glyphs.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t row = 0; row < glyph_bytes; ++row)
            font.glyphs[i][row] = bytes[at + i * glyph_bytes + row];
    }
}

void note_character(Font& font, char32_t character, std::size_t glyph)
{
    font.glyph_of.emplace(character, glyph);  // keeps the first one
}

// PSF1: 2 magic bytes, mode, bytes per glyph; 256 or 512 glyphs; the
// Unicode table gives each glyph 16-bit characters up to 0xFFFF, with
// sequences after 0xFFFE (skipped: they are not single characters).
Font parse_psf1(std::vector<std::uint8_t> const& bytes)
{
    if (bytes.size() < 4)
        fail("the PSF1 header is truncated");
    std::uint8_t mode = bytes[2];
    if (bytes[3] != glyph_bytes)
        fail("the font is not 8x16 (PSF1 glyph size " + std::to_string(bytes[3]) + ")");
    if (!(mode & 0x02))
        fail("the font has no Unicode table");
    Font font;
    std::size_t count = (mode & 0x01) ? 512 : 256;
    read_glyphs(font, bytes, 4, count);
    std::size_t at = 4 + count * glyph_bytes;
    for (std::size_t glyph = 0; glyph < count; ++glyph) {
        bool in_sequence = false;
        for (;;) {
            if (at + 2 > bytes.size())
                fail("the Unicode table is truncated");
            char32_t value = static_cast<char32_t>(bytes[at] | bytes[at + 1] << 8);
            at += 2;
            if (value == 0xFFFF)
                break;
            if (value == 0xFFFE)
                in_sequence = true;
            else if (!in_sequence)
                note_character(font, value, glyph);
        }
    }
    return font;
}

std::optional<char32_t> decode_utf8(std::vector<std::uint8_t> const& bytes, std::size_t& at, std::size_t end)
{
    std::uint8_t lead = bytes[at];
    int extra = lead < 0x80     ? 0
        : (lead & 0xE0) == 0xC0 ? 1
        : (lead & 0xF0) == 0xE0 ? 2
        : (lead & 0xF8) == 0xF0 ? 3
                                : -1;
    if (extra < 0 || at + static_cast<std::size_t>(extra) >= end)
        return std::nullopt;
    char32_t value = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        std::uint8_t next = bytes[at + static_cast<std::size_t>(i)];
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        value = value << 6 | (next & 0x3F);
    }
    at += static_cast<std::size_t>(extra) + 1;
    return value;
}

// PSF2: a 32-byte header (magic, version, header size, flags, count, bytes
// per glyph, height, width); the Unicode table gives each glyph UTF-8
// characters, sequences after 0xFE, the entry ended by 0xFF.
Font parse_psf2(std::vector<std::uint8_t> const& bytes)
{
    if (bytes.size() < 32)
        fail("the PSF2 header is truncated");
    std::uint32_t header_size = little_endian_32(bytes, 8);
    std::uint32_t flags = little_endian_32(bytes, 12);
    std::uint32_t count = little_endian_32(bytes, 16);
    std::uint32_t size = little_endian_32(bytes, 20);
    std::uint32_t height = little_endian_32(bytes, 24);
    std::uint32_t width = little_endian_32(bytes, 28);
    if (width != 8 || height != 16 || size != glyph_bytes)
        fail("the font is not 8x16 (PSF2 " + std::to_string(width) + "x" + std::to_string(height) + ")");
    if (!(flags & 0x01))
        fail("the font has no Unicode table");
    if (count > 65536 || header_size < 32 || header_size > bytes.size())
        fail("the PSF2 header is malformed");
    Font font;
    read_glyphs(font, bytes, header_size, count);
    std::size_t at = header_size + count * glyph_bytes;
    for (std::size_t glyph = 0; glyph < count; ++glyph) {
        bool in_sequence = false;
        for (;;) {
            if (at >= bytes.size())
                fail("the Unicode table is truncated");
            if (bytes[at] == 0xFF) {
                ++at;
                break;
            }
            if (bytes[at] == 0xFE) {
                in_sequence = true;
                ++at;
                continue;
            }
            auto character = decode_utf8(bytes, at, bytes.size());
            if (!character)
                fail("the Unicode table holds malformed UTF-8");
            if (!in_sequence)
                note_character(font, *character, glyph);
        }
    }
    return font;
}

Font parse_font(std::vector<std::uint8_t> const& bytes)
{
    if (bytes.size() >= 2 && bytes[0] == 0x36 && bytes[1] == 0x04)
        return parse_psf1(bytes);
    if (bytes.size() >= 4 && bytes[0] == 0x72 && bytes[1] == 0xB5 && bytes[2] == 0x4A && bytes[3] == 0x86)
        return parse_psf2(bytes);
    fail("not a PSF1 or PSF2 font");
}

// Characters that fonts often list under a related code point.
struct Alternative {
    std::uint8_t code;
    char32_t character;
};
// clang-format off
constexpr Alternative alternatives[] = {
    { 0x10, 0x25B6 },  // right-pointing pointer as triangle
    { 0x11, 0x25C0 },  // left-pointing pointer as triangle
    { 0xE1, 0x03B2 },  // sharp s drawn as beta
    { 0xE6, 0x03BC },  // micro sign as mu
    { 0xEE, 0x2208 },  // epsilon as element-of
    { 0xF9, 0x00B7 },  // bullet operator as middle dot
};
// clang-format on

// Glyphs drawn by this project, in the VGA look, for codes a font lacks.
struct DrawnGlyph {
    std::uint8_t code;
    Glyph glyph;
};
// clang-format off
constexpr DrawnGlyph drawn_glyphs[] = {
    { 0x86, { 0x00, 0x38, 0x6C, 0x38, 0x00, 0x78, 0x0C, 0x7C, 0xCC, 0xCC, 0xCC, 0x76, 0x00, 0x00, 0x00, 0x00 } },  // a ring
    { 0x8D, { 0x00, 0x00, 0x30, 0x18, 0x00, 0x38, 0x18, 0x18, 0x18, 0x18, 0x18, 0x3C, 0x00, 0x00, 0x00, 0x00 } },  // i grave
    { 0x8F, { 0x38, 0x6C, 0x38, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00, 0x00 } },  // A ring
    { 0x95, { 0x00, 0x00, 0x30, 0x18, 0x00, 0x7C, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0x7C, 0x00, 0x00, 0x00, 0x00 } },  // o grave
};
// clang-format on

std::optional<Glyph> font_glyph(Font const& font, char32_t character)
{
    auto found = font.glyph_of.find(character);
    if (found == font.glyph_of.end())
        return std::nullopt;
    return font.glyphs[found->second];
}

struct Result {
    std::array<Glyph, 256> glyphs {};
    std::vector<int> drawn_here;
};

Result code_page_glyphs(Font const& font)
{
    Result result;
    std::string missing;
    for (int code = 0; code < 256; ++code) {
        auto byte = static_cast<std::uint8_t>(code);
        if (code == 0x00 || code == 0x20 || code == 0xFF)
            continue;  // blank
        std::optional<Glyph> glyph = font_glyph(font, zembriol::cp437_unicode[byte]);
        for (auto const& alternative : alternatives) {
            if (!glyph && alternative.code == byte)
                glyph = font_glyph(font, alternative.character);
        }
        for (auto const& drawn : drawn_glyphs) {
            if (!glyph && drawn.code == byte) {
                glyph = drawn.glyph;
                result.drawn_here.push_back(code);
            }
        }
        if (!glyph) {
            char name[24];
            std::snprintf(
                name, sizeof name, " %d (U+%04X)", code, static_cast<unsigned>(zembriol::cp437_unicode[byte]));
            missing += name;
            continue;
        }
        result.glyphs[byte] = *glyph;
    }
    if (!missing.empty())
        fail("the font has no glyph for the codes" + missing);
    return result;
}

std::string source_text(Result const& result, std::string const& font_path)
{
    std::ostringstream out;
    out << "// Made by tools/make_font from " << font_path << "; do not edit.\n";
    if (!result.drawn_here.empty()) {
        out << "// Drawn by the tool, not taken from the font:";
        for (int code : result.drawn_here)
            out << ' ' << code;
        out << ".\n";
    }
    out << "#include \"ground/font.h\"\n\nnamespace zembriol {\n\n";
    out << "std::array<Glyph, 256> const& vga_font()\n{\n";
    out << "    static constexpr std::array<Glyph, 256> glyphs = { {\n";
    for (int code = 0; code < 256; ++code) {
        out << "        { ";
        for (std::size_t row = 0; row < glyph_bytes; ++row) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", result.glyphs[static_cast<std::size_t>(code)][row]);
            out << hex << (row + 1 < glyph_bytes ? ", " : "");
        }
        out << " }, // " << code << '\n';
    }
    out << "    } };\n    return glyphs;\n}\n\n}\n";
    return out.str();
}

void write_file(std::string const& path, std::string const& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file)
        fail("cannot write " + path);
}

}

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_font FONT.psf.gz OUTPUT.cpp\n");
        return 1;
    }
    try {
        Font font = parse_font(read_gzip_file(argv[1]));
        Result result = code_page_glyphs(font);
        write_file(argv[2], source_text(result, argv[1]));
    } catch (std::exception const& error) {
        std::fprintf(stderr, "make_font: %s: %s\n", argv[1], error.what());
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
