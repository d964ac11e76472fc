#include <gtest/gtest.h>

#include "keyboard/typed_text.h"

namespace zembriol {
namespace {

TEST(TypedText, DecodesUtf8AndReplacesMalformedSequences)
{
    struct Case {
        char const* text;
        std::vector<char32_t> expected;
    };
    // clang-format off
    Case const cases[] = {
        { "aZ", { U'a', U'Z' } },
        { "\xC3\xA9", { 0xE9 } },                      // two bytes
        { "\xE2\x82\xAC", { 0x20AC } },                // three
        { "\xF0\x9F\x98\x80", { 0x1F600 } },           // four
        { "\xC3", { 0xFFFD } },                        // cut short
        { "\x80" "a", { 0xFFFD, U'a' } },              // a continuation byte alone
        { "\xC0\xAF", { 0xFFFD, 0xFFFD } },            // overlong
        { "\xED\xA0\x80", { 0xFFFD, 0xFFFD, 0xFFFD } }, // a surrogate
        { "\xE2\x28\xA1", { 0xFFFD, U'(', 0xFFFD } },  // a broken sequence resumes at the next byte
    };
    // clang-format on
    for (auto const& c : cases)
        EXPECT_EQ(decode_utf8(c.text), c.expected) << c.text;
}

TEST(TypedText, TypedCharactersMapToPrintableCodePage437Codes)
{
    EXPECT_EQ(typed_cp437(U'A'), 0x41);
    EXPECT_EQ(typed_cp437(0xE4), 0x84);  // ä
    EXPECT_EQ(typed_cp437(0xDF), 0xE1);  // ß
    EXPECT_EQ(typed_cp437(0xA3), 0x9C);  // £
    EXPECT_EQ(typed_cp437(0x2591), 0xB0);  // a shade block
    EXPECT_EQ(typed_cp437(0x20AC), std::nullopt);  // € is not in the code page
    // The pictured symbols of the control codes stay symbols: never Ctrl+C or Del.
    EXPECT_EQ(typed_cp437(0x2665), std::nullopt);
    EXPECT_EQ(typed_cp437(0x2302), std::nullopt);
    EXPECT_EQ(typed_cp437(0), std::nullopt);
}

}
}
