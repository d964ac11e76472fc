#include <gtest/gtest.h>

#include "keyboard/pc_keyboard.h"
#include "platform/terminal/terminal_input.h"

namespace zembriol {
namespace {

// The decoder and its keys and characters in front of the PC keyboard.
struct KeyboardUnderTest {
    TerminalInputDecoder decoder;
    PcKeyboard keys;

    std::vector<Keystroke> type(std::string_view bytes)
    {
        for (auto const& event : decoder.feed(bytes)) {
            if (event.kind == TerminalEvent::Kind::key || event.kind == TerminalEvent::Kind::character)
                keys.take({ *for_keyboard(event) });
        }
        std::vector<Keystroke> taken;
        while (auto keystroke = keys.take_keystroke())
            taken.push_back(*keystroke);
        return taken;
    }
};

using Keystrokes = std::vector<Keystroke>;

TEST(TerminalKeyDelivery, PlainTerminalKeysWithTheirModifiers)
{
    struct Case {
        char const* bytes;
        Keystrokes expected;
    };
    // clang-format off
    Case const cases[] = {
        { "aA1!", { { 'a', 0x1E }, { 'A', 0x1E }, { '1', 0x02 }, { '!', 0x02 } } },
        { "\x03", { { 3, 0x2E } } },
        { "\x1bx", { { 0, 0x2D } } },
        { "\x1b[1;5C", { { 0xE0, 116 } } },  // Ctrl with the gray Right
        { "\x1b[1;2A", { { 0xE0, 0x48 } } },  // Shift with a gray arrow: the arrow
        { "\x1b[24;2~", { { 0, 0x88 } } },  // Shift+F12
        { "\xc3\xa9", { { 0x82, 0 } } },  // é, as Alt with its code on the keypad gives it
    };
    // clang-format on
    for (auto const& c : cases) {
        KeyboardUnderTest keyboard;
        EXPECT_EQ(keyboard.type(c.bytes), c.expected) << testing::PrintToString(std::string(c.bytes));
        EXPECT_EQ(keyboard.keys.shift_flags() & 0x0F, 0) << "a modifier was left down";
    }
}

TEST(TerminalKeyDelivery, KittyEventsFollowTheHeldKeys)
{
    KeyboardUnderTest keyboard;
    keyboard.decoder.set_kitty_events(true);
    // Left Shift down, the key of 'a' down and up, Shift up.
    EXPECT_TRUE(keyboard.type("\x1b[57441;2u").empty());
    EXPECT_EQ(keyboard.keys.shift_flags() & shift_bit::left_shift, shift_bit::left_shift);
    EXPECT_EQ(keyboard.type("\x1b[97:65;2u\x1b[97:65;2:3u"), (Keystrokes { { 'A', 0x1E } }));
    EXPECT_NE(keyboard.keys.shift_flags() & shift_bit::left_shift, 0);
    EXPECT_TRUE(keyboard.type("\x1b[57441;2:3u").empty());
    EXPECT_EQ(keyboard.keys.shift_flags() & 0x0F, 0);

    // Shift+7 of a layout where that gives '/': the '/' key, Shift let go
    // around it, and held again after it.
    keyboard.type("\x1b[57441;2u");
    EXPECT_EQ(keyboard.type("\x1b[55:47;2u"), (Keystrokes { { '/', 0x35 } }));
    EXPECT_NE(keyboard.keys.shift_flags() & shift_bit::left_shift, 0);
    keyboard.type("\x1b[55:47;2:3u\x1b[57441;2:3u");
    EXPECT_EQ(keyboard.keys.shift_flags() & 0x0F, 0);

    // A repeat is one more keystroke, as the typematic gives.
    EXPECT_EQ(keyboard.type("\x1b[98u\x1b[98;1:2u\x1b[98;1:3u"), (Keystrokes { { 'b', 0x30 }, { 'b', 0x30 } }));

    // Keypad keys bring Num Lock to the state they were typed in.
    EXPECT_EQ(keyboard.type("\x1b[57400u\x1b[57400;1:3u"), (Keystrokes { { '1', 0x4F } }));
    EXPECT_EQ(keyboard.type("\x1b[57424u\x1b[57424;1:3u"), (Keystrokes { { 0, 0x4F } }));
}

}
}
