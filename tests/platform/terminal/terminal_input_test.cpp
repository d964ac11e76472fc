/*
 * Feeds bytes straight to TerminalInputDecoder, with no terminal or keyboard involved, and checks
 * the events it returns. The decoder carries state from one feed to the next: an unfinished
 * sequence stays pending until more bytes complete it or flush, standing in for the caller's
 * timeout, ends it. Two switches change how the same bytes are read, one for kitty events and one
 * for an awaited cursor report. That is why the tests watch pending() as closely as the events.
 */
#include <gtest/gtest.h>

#include "platform/terminal/terminal_input.h"

namespace zembriol {
namespace {

using Action = TerminalEvent::Action;
using Kind = TerminalEvent::Kind;

// The three flags are Shift, Ctrl and Alt in that order; Shift with Alt is written out below as {
// true, false, true }.
constexpr KeyModifiers none {};
constexpr KeyModifiers shift { true, false, false };
constexpr KeyModifiers ctrl { false, true, false };
constexpr KeyModifiers alt { false, false, true };

// The bytes are a C string, so a case cannot contain a zero byte: the text would end there.
struct KeyCase {
    char const* bytes;
    PcKey key;
    KeyModifiers modifiers;
    Action action;
};

// The decoder is the caller's and is shared between cases. A failed ASSERT leaves only this
// function, so the loop goes on with the next case.
void expect_one_key(TerminalInputDecoder& decoder, KeyCase const& c)
{
    auto const events = decoder.feed(c.bytes);
    ASSERT_EQ(events.size(), 1u) << testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(events[0].kind, Kind::key);
    EXPECT_EQ(events[0].key, c.key) << testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(events[0].modifiers, c.modifiers) << testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(events[0].action, c.action) << testing::PrintToString(std::string(c.bytes));
    // Bytes still held back would join the next case's and make that one fail instead.
    EXPECT_FALSE(decoder.pending());
}

// A plain terminal reports no releases, so these are taps. Shift is derived from the character:
// "A" is the A key with Shift, "?" the Slash key with Shift. Control bytes are the letter less
// 0x40, so 0x14 is Ctrl+T. In sequences the modifier parameter is one more than a sum of Shift 1,
// Alt 2 and Ctrl 4: "1;5D" has 5 - 1 = 4, Ctrl with Left.
TEST(TerminalInput, PlainTerminalSequences)
{
    // clang-format off
    KeyCase const cases[] = {
        { "a", PcKey::A, none, Action::tap },
        { "A", PcKey::A, shift, Action::tap },
        { "?", PcKey::Slash, shift, Action::tap },
        { " ", PcKey::Space, none, Action::tap },
        { "\r", PcKey::Enter, none, Action::tap },
        { "\x7f", PcKey::Backspace, none, Action::tap },
        { "\x08", PcKey::Backspace, none, Action::tap },
        { "\x03", PcKey::C, ctrl, Action::tap },
        { "\x14", PcKey::T, ctrl, Action::tap },
        { "\x1bx", PcKey::X, alt, Action::tap },
        { "\x1bX", PcKey::X, { true, false, true }, Action::tap },
        { "\x1b[A", PcKey::Up, none, Action::tap },
        { "\x1bOD", PcKey::Left, none, Action::tap },
        { "\x1b[1;5D", PcKey::Left, ctrl, Action::tap },
        { "\x1b[1;2H", PcKey::Home, shift, Action::tap },
        { "\x1b[F", PcKey::End, none, Action::tap },
        { "\x1b[2~", PcKey::Insert, none, Action::tap },
        { "\x1b[3~", PcKey::Delete, none, Action::tap },
        { "\x1b[5;2~", PcKey::PageUp, shift, Action::tap },
        { "\x1b[6~", PcKey::PageDown, none, Action::tap },
        { "\x1b[4~", PcKey::End, none, Action::tap },
        { "\x1bOP", PcKey::F1, none, Action::tap },
        { "\x1bOS", PcKey::F4, none, Action::tap },
        { "\x1b[1;3P", PcKey::F1, alt, Action::tap },
        { "\x1b[1;2R", PcKey::F3, shift, Action::tap },  // not a cursor report unless one was asked for
        { "\x1b[15~", PcKey::F5, none, Action::tap },
        { "\x1b[24;5~", PcKey::F12, ctrl, Action::tap },
        { "\x1b[[A", PcKey::F1, none, Action::tap },  // Linux console
        { "\x1b[[E", PcKey::F5, none, Action::tap },
        { "\x1b[Z", PcKey::Tab, shift, Action::tap },
        { "\x1b\x1b[A", PcKey::Up, alt, Action::tap },
        { "\x1b\x7f", PcKey::Backspace, alt, Action::tap },
    };
    // clang-format on
    TerminalInputDecoder decoder;
    for (auto const& c : cases)
        expect_one_key(decoder, c);
}

// The first number is the key's code, with the shifted character after a colon, as in 97:65 for a
// and A. The second is the modifiers, and after its colon comes the event: 2 for repeat, 3 for
// release, press if left out. So "97;1:3u" is A released with no modifier.
TEST(TerminalInput, KittyProtocolSequences)
{
    // clang-format off
    KeyCase const cases[] = {
        { "\x1b[97u", PcKey::A, none, Action::press },
        { "\x1b[97;1:2u", PcKey::A, none, Action::repeat },
        { "\x1b[97;1:3u", PcKey::A, none, Action::release },
        { "\x1b[97:65;2u", PcKey::A, shift, Action::press },
        { "\x1b[99;5u", PcKey::C, ctrl, Action::press },
        // A layout whose Shift+7 gives '/': the key that types '/', without Shift.
        { "\x1b[55:47;2u", PcKey::Slash, none, Action::press },
        { "\x1b[13u", PcKey::Enter, none, Action::press },
        { "\x1b[27;1:3u", PcKey::Esc, none, Action::release },
        { "\x1b[57441;2u", PcKey::LShift, shift, Action::press },
        { "\x1b[57442;5:3u", PcKey::LCtrl, ctrl, Action::release },
        { "\x1b[1;1:3A", PcKey::Up, none, Action::release },
        { "\x1b[A", PcKey::Up, none, Action::press },
        { "\x1b[3;1:3~", PcKey::Delete, none, Action::release },
        { "\x1b[57362;5u", PcKey::Pause, ctrl, Action::press },
    };
    // clang-format on
    TerminalInputDecoder decoder;
    // With this on, even a sequence in the old form such as "\x1b[A" is a press and not a tap,
    // because its release will follow as an event of its own.
    decoder.set_kitty_events(true);
    for (auto const& c : cases)
        expect_one_key(decoder, c);

    // Two codes for one physical key: keypad 0 typed as the digit and as Insert. Both must give
    // KP0, with num_lock telling them apart.
    auto keypad = decoder.feed("\x1b[57399u\x1b[57425u");
    ASSERT_EQ(keypad.size(), 2u);
    EXPECT_EQ(keypad[0].key, PcKey::KP0);
    EXPECT_EQ(keypad[0].num_lock, true);
    EXPECT_EQ(keypad[1].key, PcKey::KP0);
    EXPECT_EQ(keypad[1].num_lock, false);
}

TEST(TerminalInput, CharactersBeyondAscii)
{
    TerminalInputDecoder decoder;
    auto const events = decoder.feed("\xc3\xa9\xc3\x9f\xe2\x82\xac");  // é, ß, € (not in code page 437)
    // Seven bytes make three characters but only two events: é becomes 0x82, ß becomes 0xE1, and
    // the euro sign is dropped.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::character);
    EXPECT_EQ(events[0].character, 0x82);
    EXPECT_EQ(events[1].character, 0xE1);

    // In the kitty form a character comes as its code point: 233 is 0xE9, é, and ends as the same
    // 0x82 as the UTF-8 bytes did.
    decoder.set_kitty_events(true);
    auto const kitty = decoder.feed("\x1b[233u\x1b[233;1:3u");
    ASSERT_EQ(kitty.size(), 1u);  // the release of a character types nothing
    EXPECT_EQ(kitty[0].character, 0x82);
}

TEST(TerminalInput, SequencesSplitAcrossReads)
{
    TerminalInputDecoder decoder;
    // The finished "x" is handed over at once, although the bytes behind it are still incomplete.
    EXPECT_TRUE(decoder.feed("x\x1b[1;").size() == 1);
    EXPECT_TRUE(decoder.pending());
    auto const rest = decoder.feed("5C");
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].key, PcKey::Right);
    EXPECT_EQ(rest[0].modifiers, ctrl);

    // Half a UTF-8 character gives nothing yet; the second byte completes the é.
    EXPECT_TRUE(decoder.feed("\xc3").empty());
    ASSERT_EQ(decoder.feed("\xa9").size(), 1u);
}

// At the timeout the bytes are taken for keys if they can be: a lone ESC is Esc, and ESC with one
// more character is that character's key. With parameters already read, as in "\x1b[12;", no key
// fits and nothing is typed.
TEST(TerminalInput, TimeoutEndsAnUnfinishedSequence)
{
    struct FlushCase {
        char const* bytes;
        std::vector<PcKey> keys;
    };
    // clang-format off
    FlushCase const cases[] = {
        { "\x1b", { PcKey::Esc } },
        { "\x1b\x1b", { PcKey::Esc, PcKey::Esc } },
        { "\x1b[", { PcKey::LBracket } },
        { "\x1bO", { PcKey::O } },
        { "\x1b[12;", {} },  // a broken sequence is dropped
    };
    // clang-format on
    for (auto const& c : cases) {
        TerminalInputDecoder decoder;
        // Nothing may come out before the flush, since a further byte could still turn each of
        // these into a different key.
        EXPECT_TRUE(decoder.feed(c.bytes).empty());
        ASSERT_TRUE(decoder.pending());
        auto const events = decoder.flush();
        ASSERT_EQ(events.size(), c.keys.size()) << testing::PrintToString(std::string(c.bytes));
        for (std::size_t i = 0; i < events.size(); ++i)
            EXPECT_EQ(events[i].key, c.keys[i]);
        EXPECT_FALSE(decoder.pending());
    }
}

// A final R is ambiguous: "\x1b[1;2R" is either a cursor at row 1, column 2 or Shift+F3. Only the
// announced report is read as a position, and it uses up the announcement, so the last sequence
// here is F3.
TEST(TerminalInput, AnswersToTheStartUpQueries)
{
    TerminalInputDecoder decoder;
    decoder.expect_cursor_position(true);
    auto const events = decoder.feed("\x1b[12;40R\x1b[?15u\x1b[?62;22c\x1b[1;2R");
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, Kind::cursor_position);
    EXPECT_EQ(events[0].row, 12);
    EXPECT_EQ(events[0].column, 40);
    EXPECT_EQ(events[1].kind, Kind::keyboard_flags);
    EXPECT_EQ(events[1].flags, 15);
    EXPECT_EQ(events[2].kind, Kind::device_attributes);
    // Only the one answer asked for: the next is the key again.
    EXPECT_EQ(events[3].kind, Kind::key);
    EXPECT_EQ(events[3].key, PcKey::F3);
}

TEST(TerminalInput, GarbageIsDroppedWithoutLosingWhatFollows)
{
    TerminalInputDecoder decoder;
    // A well-formed answer that nobody asked for, two bytes that are not UTF-8, and an unknown
    // final letter: only the q between them may come through.
    auto const events = decoder.feed("\x1b[?1;2$y\xff\x80q\x1b[99X");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].key, PcKey::Q);

    std::string endless = "\x1b[";
    endless += std::string(200, '1');
    EXPECT_TRUE(decoder.feed(endless).empty());
    // Empty here means that the 200 digits are not typed as keys when the timeout comes.
    EXPECT_TRUE(decoder.flush().empty());  // too long to be a sequence: the timeout ends it
    EXPECT_FALSE(decoder.pending());
    EXPECT_EQ(decoder.feed("w").size(), 1u);
}

// An overlong sequence is dropped up to its final byte, and the same way
// however the reads cut it: one read or a byte at a time. A byte that cannot
// go on the sequence ends it and is read as itself.
TEST(TerminalInput, OverlongSequenceIsDroppedWholeInAnyPieces)
{
    struct OverlongCase {
        std::string bytes;
        std::vector<PcKey> keys;
    };
    // The first case would be a valid parameter 29 but for its leading zeros, so its length alone
    // condemns it. If dropping stopped at the limit, the tail "29~" would be typed as keys. In the
    // last case "4" cannot follow the commas, so it ends the sequence and is read as the digit.
    OverlongCase const cases[] = {
        { "\x1b[" + std::string(70, '0') + "29~q", { PcKey::Q } },
        { "\x1b[" + std::string(70, '1') + ",,,~q", { PcKey::Q } },
        // Parameters after intermediates: the first one is a stray byte.
        { "\x1b[?>" + std::string(60, '4') + ",,4q", { PcKey::Digit4, PcKey::Q } },
    };
    for (auto const& c : cases) {
        TerminalInputDecoder whole;
        auto const events = whole.feed(c.bytes);
        std::vector<PcKey> keys;
        keys.reserve(events.size());
        for (auto const& event : events)
            keys.push_back(event.key);
        EXPECT_EQ(keys, c.keys) << testing::PrintToString(c.bytes);

        // A second decoder gets the same bytes one at a time. Whole events are compared, not just
        // keys, so a limit that depended on the size of a read would show up.
        TerminalInputDecoder pieces;
        std::vector<TerminalEvent> one_by_one;
        for (char byte : c.bytes) {
            auto const more = pieces.feed(std::string(1, byte));
            one_by_one.insert(one_by_one.end(), more.begin(), more.end());
        }
        EXPECT_EQ(one_by_one, events) << testing::PrintToString(c.bytes);
        EXPECT_FALSE(pieces.pending());
    }
}

}
}
