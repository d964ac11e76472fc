/*
 * Checks how a faulty setting's value is turned into one printable line, on its own and inside the
 * error that carries it. The first tests call shown_value directly; the last builds a BadSetting
 * and finds the same escaping in its message.
 */
#include <gtest/gtest.h>

#include "ground/bad_setting.h"

namespace zembriol {
namespace {

TEST(BadSettingTest, AValueIsShownSafelyOnOneLine)
{
    struct Case {
        std::string value;
        std::string shown;
    };
    // clang-format off
    Case const cases[] = {
        { "screen", "screen" },
        { "a\tb\nc\rd", "a\\tb\\nc\\x0dd" },
        { "\x1b[2J", "\\x1b[2J" },
        { "say \"hi\" \\", "say \\\"hi\\\" \\\\" },
        { "caf\xC3\xA9 \xE2\x96\x91", "caf\xC3\xA9 \xE2\x96\x91" },  // UTF-8 characters stay
        { "\xC3", "\\xc3" },                                          // half a character
        { "\xC2\x9B" "1m", "\\xc2\\x9b1m" },                          // a C1 control in UTF-8
        { "\xFF\xFE", "\\xff\\xfe" },
        { "\xE0\x80\xAF", "\\xe0\\x80\\xaf" },                        // an overlong form
    };
    // clang-format on
    for (auto const& c : cases)
        EXPECT_EQ(shown_value(c.value), c.shown) << c.value;
}

TEST(BadSettingTest, ALongValueIsCutAfterItsLimit)
{
    EXPECT_EQ(shown_value(std::string(100000, 'z'), 80), std::string(80, 'z') + "...");
    EXPECT_EQ(shown_value(std::string(80, 'z'), 80), std::string(80, 'z'));
    // The limit counts characters of the value, not of its escaped form: two of the three newlines
    // are kept, which show as four characters, and the dots stand for the third.
    EXPECT_EQ(shown_value("\n\n\n", 2), "\\n\\n...");
}

TEST(BadSettingTest, TheMessageNamesTheSettingItsValueAndWhatItAccepts)
{
    BadSetting const bad("ZEMBRIOL_DISPLAY", "scr\neen", "window, terminal or headless");
    EXPECT_STREQ(bad.what(), "ZEMBRIOL_DISPLAY is \"scr\\neen\"; it must be window, terminal or headless");
    EXPECT_EQ(bad.status(), 2);
}

}
}
