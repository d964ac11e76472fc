/*
 * Checks the window's key lookup against a CSV table: a data row's SDL scancode is looked up,
 * encoded as a press and as a release, and both results are compared with the row's hex columns.
 * An entry with a `key` value goes through a ScanCodeEncoder, the others through the extra_key
 * functions. A second test holds that certain scancodes have no entry.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/window/window_scancodes.h"

namespace zembriol {
namespace {

// Words are read in base 16, so "E0 1C" gives 0xE0, 0x1C. "(none)" ends the parse and gives an
// empty list.
std::vector<std::uint8_t> hex_bytes(std::string const& text)
{
    std::vector<std::uint8_t> bytes;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        if (word == "(none)")
            break;
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(word, nullptr, 16)));
    }
    return bytes;
}

// An empty last field is dropped ("a,b," gives two fields), so a key without break bytes needs
// "(none)" to pass the four-field check.
std::vector<std::string> split(std::string const& line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, ','))
        fields.push_back(field);
    return fields;
}

// A new encoder per call keeps one row's state out of the next.
std::vector<std::uint8_t> press(WindowKeyCode const& code)
{
    ScanCodeEncoder encoder;
    return code.key ? encoder.press(*code.key) : extra_key_press(code);
}

std::vector<std::uint8_t> release(WindowKeyCode const& code)
{
    ScanCodeEncoder encoder;
    return code.key ? encoder.release(*code.key) : extra_key_release(code);
}

// Every key of the project's scan code table (tests/data/pc-scancodes.csv)
// gives its make and break bytes, alone and with Num Lock off.
TEST(WindowScanCodes, AgreeWithTheScanCodeTable)
{
    char const* const source_directory = std::getenv("ZEMBRIOL_SOURCE_DIR");
    auto const root = std::string(source_directory ? source_directory : ZEMBRIOL_SOURCE_DIR);
    auto const path = root + "/tests/data/pc-scancodes.csv";
    std::ifstream table(path);
    ASSERT_TRUE(table) << "cannot read " << path;
    int rows = 0;
    std::string line;
    while (std::getline(table, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        auto const fields = split(line);
        ASSERT_GE(fields.size(), 4u) << line;
        SCOPED_TRACE(fields[0]);
        auto const scancode = static_cast<SDL_Scancode>(std::stoi(fields[1]));
        auto const* code = window_key_code(scancode);
        ASSERT_NE(code, nullptr);
        EXPECT_EQ(press(*code), hex_bytes(fields[2]));
        EXPECT_EQ(release(*code), hex_bytes(fields[3]));
        ++rows;
    }
    // Without this, an empty table would pass with nothing compared.
    EXPECT_GT(rows, 100);
}

TEST(WindowScanCodes, KeysWithoutACodeHaveNone)
{
    for (auto scancode : { SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_KP_EQUALS, SDL_SCANCODE_MODE, SDL_SCANCODE_LANG1 })
        EXPECT_EQ(window_key_code(scancode), nullptr) << scancode;
}

}
}
