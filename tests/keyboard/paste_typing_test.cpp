// A paste as keystrokes: which characters it types, and its pacing into
// the 15-keystroke queue.
#include <gtest/gtest.h>

#include "keyboard/paste_typing.h"

namespace zembriol {
namespace {

constexpr Keystroke enter { 13, 0x1C };

TEST(PasteTyping, EachCharacterBecomesTheKeystrokeThatTypesIt)
{
    struct Case {
        std::string utf8;
        std::vector<Keystroke> keystrokes;
    };
    Case const cases[] = {
        { "aZ1 .", { { 'a', 0x1E }, { 'Z', 0x2C }, { '1', 0x02 }, { ' ', 0x39 }, { '.', 0x34 } } },
        { "1\r\n2\n3\r", { { '1', 0x02 }, enter, { '2', 0x03 }, enter, { '3', 0x04 }, enter } },
        { "\t", { { 9, 0x0F } } },
        { "\u00E9\u00B2\u2591", { { 0x82, 0 }, { 0xFD, 0 }, { 0xB0, 0 } } },
        // Characters the code page lacks and control characters are dropped.
        { "\u20AC5\x1b\x03\x7f\u263A", { { '5', 0x06 } } },
        { "", {} },
    };
    for (auto const& c : cases)
        EXPECT_EQ(keystrokes_of_paste(c.utf8), c.keystrokes) << c.utf8;
}

TEST(PasteTyping, APasteIsCutAtItsLongestLength)
{
    std::string const long_paste(longest_paste + 100, '7');
    EXPECT_EQ(keystrokes_of_paste(long_paste).size(), longest_paste);
    // Counted in characters, not bytes.
    std::string accented;
    for (std::size_t i = 0; i < longest_paste + 1; ++i)
        accented += "\u00E9";
    EXPECT_EQ(keystrokes_of_paste(accented).size(), longest_paste);
    // The characters dropped do not count towards the cut; a CR LF is one Enter.
    EXPECT_EQ(keystrokes_of_paste(std::string(5000, '\0') + "5"), (std::vector<Keystroke> { { '5', 0x06 } }));
    std::string lines;
    for (std::size_t i = 0; i < longest_paste; ++i)
        lines += "\r\n";
    EXPECT_EQ(keystrokes_of_paste(lines + "5").size(), longest_paste);
    EXPECT_EQ(keystrokes_of_paste("\x1b" + lines).size(), longest_paste);
}

TEST(PasteTyping, TheCountOfAPasteInPiecesIsTheCountOfTheWhole)
{
    std::string const text = "1\r\n\u00E9\x01\u2591\u20AC\r\t\xFFz\n";
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        PastedKeyCount count;
        count.feed(text.substr(0, cut));
        count.feed(text.substr(cut));
        EXPECT_EQ(count.count(), keystrokes_of_paste(text).size()) << "cut after byte " << cut;
    }
}

TEST(PasteTyping, EachWaitQueuesWhatTheQueueHasRoomFor)
{
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += static_cast<char>('a' + i % 26);
    PasteTyping paste;
    paste.paste(text);
    PcKeyboardServices services;
    std::string typed;
    int waits = 0;
    while (paste.typing()) {
        ASSERT_TRUE(paste.type_into(services));
        EXPECT_FALSE(paste.type_into(services));  // full: nothing more, and no wait ends for it
        ++waits;
        // The program takes some of the keys before it waits again.
        for (int taken = 0; taken < 7; ++taken) {
            if (auto keystroke = services.take())
                typed += static_cast<char>(keystroke->character);
        }
    }
    while (auto keystroke = services.take())
        typed += static_cast<char>(keystroke->character);
    EXPECT_EQ(typed, text);
    EXPECT_GT(waits, 20);
}

}
}
