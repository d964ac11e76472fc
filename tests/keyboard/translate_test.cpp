/*
 * Tests how a keystroke, a character paired with a scan code, becomes a key event or a text. The
 * first test calls the translation directly with a table for both kinds of keyboard; the others
 * drive a keyboard object through its polling, reading and waiting calls. These take a typist, a
 * host with a keystroke queue and a wait counter, and the keyboard from a common fixture. Input
 * goes in through deliver_now, at_next_wait or queue_keystroke, and reads take it out again, so
 * the order of the calls within a test is part of what it checks.
 */
#include <optional>

#include <gtest/gtest.h>

#include "keyboard_fixture.h"

namespace zembriol::testing {
namespace {

// One keystroke with its expected event for both values of the flag of translate_keystroke:
// enhanced for true, older for false. An empty optional means the key is dropped, which is not the
// same as the break key event.
struct TranslateCase {
    Keystroke keystroke;
    std::optional<KeyEvent> enhanced;
    std::optional<KeyEvent> older;
};

// Takes an int so that table rows can use plain literals. The cast keeps the low eight bits, so a
// row must stay within 0 to 255.
KeyEvent ch(int code) { return KeyEvent::character(static_cast<std::uint8_t>(code)); }
KeyEvent ext(int scan_code) { return KeyEvent::extended(static_cast<std::uint8_t>(scan_code)); }
constexpr Keystroke ks(int character, int scan_code)
{
    return { static_cast<std::uint8_t>(character), static_cast<std::uint8_t>(scan_code) };
}

TEST(TranslateKeystroke, DeliveredAndDroppedKeys)
{
    auto const none = std::optional<KeyEvent> {};
    // clang-format off
    TranslateCase const cases[] = {
        { ks(0, 0), KeyEvent::break_key(), KeyEvent::break_key() },
        { ks(13, 28), ch(13), ch(13) },
        { ks(3, 0x2E), ch(3), ch(3) },  // Ctrl+C is an ordinary character here
        { ks('/', 0xE0), ch('/'), ch('/') },
        { ks(128, 0), ch(128), ch(128) },
        { ks(254, 0), ch(254), ch(254) },
        { ks(255, 0), ch(255), ch(255) },
        { ks(253, 0), none, none },
        // 224 and 240 mark extended keys only on the enhanced keyboard.
        { ks(224, 72), ext(72), ch(224) },
        { ks(224, 115), ext(115), ch(224) },
        { ks(224, 0), none, ch(224) },
        { ks(240, 0x3B), ext(0x3B), ch(240) },
        { ks(240, 0), none, ch(240) },
        { ks(224, 0x8D), none, ch(224) },  // Ctrl+gray Up
        // Function group.
        { ks(0, 59), ext(59), ext(59) },
        { ks(0, 68), ext(68), ext(68) },
        { ks(0, 133), ext(133), ext(133) },
        { ks(0, 140), ext(140), ext(140) },
        { ks(0, 30), ext(30), ext(30) },  // Alt+A
        { ks(0, 16), ext(16), ext(16) },  // Alt+Q
        { ks(0, 50), ext(50), ext(50) },  // Alt+M
        // Editing group.
        { ks(0, 71), ext(71), ext(71) },
        { ks(0, 83), ext(83), ext(83) },
        { ks(0, 115), ext(115), ext(115) },
        { ks(0, 119), ext(119), ext(119) },
        // Other delivered keys.
        { ks(0, 3), ext(3), ext(3) },
        { ks(0, 15), ext(15), ext(15) },
        { ks(0, 73), ext(73), ext(73) },
        { ks(0, 81), ext(81), ext(81) },
        { ks(0, 84), ext(84), ext(84) },
        { ks(0, 113), ext(113), ext(113) },
        { ks(0, 114), ext(114), ext(114) },
        { ks(0, 120), ext(120), ext(120) },
        { ks(0, 131), ext(131), ext(131) },
        { ks(0, 132), ext(132), ext(132) },
        // Dropped: Alt+Esc, Alt+Backspace, Alt+Enter, Alt with punctuation,
        // the keypad centre, Ctrl+Up/Down, Ctrl+Ins/Del, Ctrl+Tab, Alt with
        // the gray keys, scan codes beyond every group.
        { ks(0, 1), none, none },
        { ks(0, 14), none, none },
        { ks(0, 28), none, none },
        { ks(0, 26), none, none },
        { ks(0, 39), none, none },
        { ks(0, 51), none, none },
        { ks(0, 76), none, none },
        { ks(0, 0x8D), none, none },
        { ks(0, 0x91), none, none },
        { ks(0, 0x92), none, none },
        { ks(0, 0x93), none, none },
        { ks(0, 0x94), none, none },
        { ks(0, 0x98), none, none },
        { ks(0, 0xA6), none, none },
        { ks(0, 255), none, none },
    };
    // clang-format on
    for (auto const& c : cases) {
        // The int casts make a failure message print numbers, as an eight-bit code would be
        // streamed as a character and 0 could not be seen.
        EXPECT_EQ(translate_keystroke(c.keystroke, true), c.enhanced)
            << int(c.keystroke.character) << "/" << int(c.keystroke.scan_code) << " enhanced";
        EXPECT_EQ(translate_keystroke(c.keystroke, false), c.older)
            << int(c.keystroke.character) << "/" << int(c.keystroke.scan_code) << " older";
    }
}

class PollKeyTest : public KeyboardTest { };

// Keys as typed on the keyboard give the texts of the key poll.
TEST_F(PollKeyTest, TextsOfTypedKeys)
{
    using enum PcKey;
    // An empty text means that the poll reports no key.
    struct Case {
        char const* name;
        std::vector<PcKey> held;
        PcKey key;
        std::string text;
    };
    // clang-format off
    Case const cases[] = {
        { "Enter", {}, Enter, "\r" },
        { "Esc", {}, Esc, "\x1b" },
        { "Backspace", {}, Backspace, "\b" },
        { "Tab", {}, Tab, "\t" },
        { "Ctrl+Enter", { LCtrl }, Enter, "\n" },
        { "Ctrl+C", { LCtrl }, C, "\x03" },
        { "Shift+q", { LShift }, Q, "Q" },
        { "F1", {}, F1, extended_text(59) },
        { "F12", {}, F12, extended_text(134) },
        { "Up", {}, Up, extended_text(72) },
        { "KP8", {}, KP8, extended_text(72) },
        { "Ctrl+Home", { RCtrl }, Home, extended_text(119) },
        { "gray slash", {}, KPSlash, "/" },
        { "Alt+Enter", { LAlt }, Enter, "" },
        { "KP5", {}, KP5, "" },
        { "Ctrl+Break", { LCtrl }, Pause, "" },
    };
    // clang-format on
    for (auto const& c : cases) {
        deliver_now(typist.chord(c.held, c.key).bytes());
        EXPECT_EQ(keyboard->poll_key(), c.text) << c.name;
        // The rows share one keyboard, so a leftover key would otherwise fail the next row instead
        // of the one that caused it.
        EXPECT_EQ(keyboard->poll_key(), "") << c.name << ": nothing left";
    }
    // This holds for the rows with an empty text too: finding no key must not turn the poll into a
    // wait.
    EXPECT_EQ(host.waits, 0) << "the poll never waits";
}

TEST_F(PollKeyTest, SkipsTheBreakKeyButReportsNothingForADroppedOne)
{
    // Four keystrokes are used up by three polls. The first poll passes over { 0, 0 } and goes on
    // to 'a', while { 0, 0x1C } takes a poll of its own.
    for (auto k : { Keystroke { 0, 0 }, Keystroke { 'a', 0x1E }, Keystroke { 0, 0x1C }, Keystroke { 'b', 0x30 } })
        host.queue_keystroke(k);
    EXPECT_EQ(keyboard->poll_key(), "a");
    EXPECT_EQ(keyboard->poll_key(), "") << "Alt+Enter is consumed and gives no key";
    EXPECT_EQ(keyboard->poll_key(), "b");
}

TEST_F(PollKeyTest, AltKeypadCodes)
{
    using enum PcKey;
    // The typist gathers the strokes of these separate calls, so the bytes delivered after the
    // release of Alt hold the whole sequence. The digits build one decimal code: 2, 5, 4 give 254.
    auto alt_code = [&](std::initializer_list<PcKey> digits) {
        typist.press(LAlt);
        for (auto digit : digits)
            typist.tap(digit);
        deliver_now(typist.release(LAlt).bytes());
        return keyboard->poll_key();
    };
    // 253 with scan code 0 is one of the dropped rows of the translation table.
    EXPECT_EQ(alt_code({ KP2, KP5, KP3 }), "");
    // The dropped code must not stay queued, or the poll for 254 would meet it first.
    EXPECT_FALSE(host.peek_keystroke());
    EXPECT_EQ(alt_code({ KP2, KP5, KP4 }), "\xFE");
    EXPECT_EQ(alt_code({ KP2, KP5, KP5 }), "\xFF");
    EXPECT_EQ(alt_code({ KP2, KP2, KP4 }), "") << "224 with scan code 0 is dropped on the enhanced keyboard";
}

// The fixture built with false instead of its default, which selects the behaviour of the older
// column in the translation table.
class OlderKeyboardTest : public KeyboardTest {
protected:
    OlderKeyboardTest()
        : KeyboardTest(false)
    {
    }
};

TEST_F(OlderKeyboardTest, NoF11OrF12AndGrayKeysReadAsTheKeypad)
{
    using enum PcKey;
    // F12 and F11 come before F1, so a keystroke from either, even a dropped one, would spoil the
    // first poll.
    deliver_now(typist.tap(F12).tap(F11).tap(F1).bytes());
    EXPECT_EQ(keyboard->poll_key(), extended_text(59));
    // After the NumLock tap both gray keys must still give their extended codes 72 and 80 and not
    // the digits 8 and 2, the second one with Shift held as well.
    deliver_now(typist.tap(NumLock).tap(Up).chord({ LShift }, Down).bytes());
    EXPECT_EQ(keyboard->poll_key(), extended_text(72));
    EXPECT_EQ(keyboard->poll_key(), extended_text(80));
    deliver_now(typist.press(LAlt).tap(KP2).tap(KP2).tap(KP4).release(LAlt).bytes());
    EXPECT_EQ(keyboard->poll_key(), "\xE0") << "224 is a character on the older keyboard";
}

TEST_F(PollKeyTest, RedirectedInputGivesItsBytesUntranslated)
{
    console->set_redirection(true, false);
    // The explicit length keeps the zero byte and what follows it; built from the literal alone,
    // the string would end after "a".
    host.set_standard_input(std::string("a\0\xFD", 3));
    // This key must stay in the queue for the whole test, which the last check confirms.
    host.queue_keystroke({ 'k', 0x25 });
    EXPECT_EQ(keyboard->poll_key(), "a");
    // A string holding one zero byte, unlike the empty string that stands for no key.
    EXPECT_EQ(keyboard->poll_key(), std::string(1, '\0'));
    // 253 is dropped when it comes as a keystroke, but as a redirected byte it passes through.
    EXPECT_EQ(keyboard->poll_key(), "\xFD");
    try {
        // The three bytes are used up, so this fourth poll has to throw; FAIL is reached if it
        // returns.
        keyboard->poll_key();
        FAIL() << "the end of the input ends the program";
    } catch (ProgramExit const& exit) {
        EXPECT_EQ(exit.exit_code(), 0);
    }
    EXPECT_TRUE(host.peek_keystroke()) << "the keyboard is not read";
}

TEST_F(PollKeyTest, WaitForAnyKeyWaitsPastDroppedKeysAndTakesOne)
{
    using enum PcKey;
    // Each batch is handed over at one wait. Shift alone gives no key, Alt+Enter gives a dropped
    // one, and the third batch brings A, hence three waits. B must be left for the poll.
    at_next_wait(typist.tap(LShift).bytes());
    at_next_wait(typist.chord({ LAlt }, Enter).bytes());
    at_next_wait(typist.tap(A).tap(B).bytes());
    wait_for_any_key(*keyboard);
    EXPECT_EQ(host.waits, 3);
    EXPECT_EQ(keyboard->poll_key(), "b");
}

TEST_F(PollKeyTest, ReadKeyGoesPastADroppedKeyWithoutWaiting)
{
    // Two dropped keystrokes in a row: where poll_key would return an empty text for the first,
    // read_key goes on to 'z'.
    host.queue_keystroke({ 0, 0x1C });
    host.queue_keystroke({ 0, 0x01 });
    host.queue_keystroke({ 'z', 0x2C });
    EXPECT_EQ(keyboard->read_key(), KeyEvent::character('z'));
    EXPECT_EQ(host.waits, 0);
}

TEST_F(PollKeyTest, KeyAvailableKeepsTheKeyForTheNextRead)
{
    host.queue_keystroke({ 0, 0x3B });
    EXPECT_TRUE(keyboard->key_available());
    // The second call must answer from the look-ahead, since the queue is already empty.
    EXPECT_TRUE(keyboard->key_available());
    EXPECT_FALSE(host.peek_keystroke()) << "taken from the services into the look-ahead";
    EXPECT_EQ(keyboard->read_key(), KeyEvent::extended(0x3B));
    EXPECT_FALSE(keyboard->key_available());
}

TEST_F(PollKeyTest, DiscardAndWaitForKeystroke)
{
    host.queue_keystroke({ 'a', 0x1E });
    host.queue_keystroke({ 'b', 0x30 });
    // Moves 'a' into the look-ahead and leaves 'b' in the queue, so the discard has two places to
    // clear.
    EXPECT_TRUE(keyboard->key_available());
    keyboard->discard_type_ahead();
    EXPECT_EQ(keyboard->poll_key(), "") << "the look-ahead key goes with the type-ahead";

    // The closing prompt's wait takes any keystroke, even one the poll drops.
    at_next_wait(typist.chord({ PcKey::LAlt }, PcKey::Enter).tap(PcKey::C).bytes());
    keyboard->wait_for_keystroke();
    EXPECT_EQ(host.waits, 1);
    // C arrived in the same batch as Alt+Enter, so finding it here shows that the wait took a
    // single keystroke.
    EXPECT_EQ(keyboard->poll_key(), "c");
}

}
}
