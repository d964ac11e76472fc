/*
 * Feeds keyboard bytes to PcKeyboardServices and checks the keystrokes it queues and the shift
 * flags it keeps. Typist turns keys into bytes with its own ScanCodeEncoder, receive takes them
 * one at a time, and take or peek shows what reached the queue. Encoder and services each follow
 * Num Lock and the modifiers by themselves, so a lock key goes through the Typist to keep the two
 * in step. Taking a Typist's bytes empties it but leaves its encoder's state, which lets a test
 * deliver a sequence in stages.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "keyboard/pc_keys.h"
#include "keyboard_fixture.h"

namespace zembriol::testing {
namespace {

using enum PcKey;

// One row, played on both kinds of services. An empty optional means that nothing at all may be
// queued, not that the row goes unchecked.
struct TypedCase {
    char const* name;
    std::vector<PcKey> held;
    PcKey key;
    std::optional<Keystroke> enhanced;  // what the enhanced services queue
    std::optional<Keystroke> older;  // what the services of an older keyboard queue
    std::vector<PcKey> locks {};  // tapped first
};

constexpr Keystroke ks(int character, int scan_code)
{
    return { static_cast<std::uint8_t>(character), static_cast<std::uint8_t>(scan_code) };
}

// Plays one row on new services and returns the whole queue, so that a keystroke too many shows as
// well as a missing one. The bytes include the releases of the held keys, which matters for Alt: a
// keypad code is queued only when Alt goes up. That is where the older services' (8, 0) for Alt+Up
// comes from.
std::vector<Keystroke> typed(bool enhanced, TypedCase const& c)
{
    PcKeyboardServices services(enhanced);
    Typist typist;
    // Tapped through the Typist so that its encoder learns of Num Lock too. Up then sends E0 2A E0
    // 48, and the older services, for which the fake shift undoes Num Lock, read a cursor key and
    // not the digit 8.
    for (auto lock : c.locks)
        typist.tap(lock);
    for (auto modifier : c.held)
        typist.press(modifier);
    typist.tap(c.key);
    for (auto modifier : c.held)
        typist.release(modifier);
    for (auto byte : typist.bytes())
        services.receive(byte);
    std::vector<Keystroke> queued;
    while (auto keystroke = services.take())
        queued.push_back(*keystroke);
    return queued;
}

std::vector<Keystroke> as_list(std::optional<Keystroke> keystroke)
{
    return keystroke ? std::vector<Keystroke> { *keystroke } : std::vector<Keystroke> {};
}

// Both sides are compared as text, so that a failure prints readable numbers: 'a' with scan code
// 0x1E becomes (97,30).
std::string show(std::vector<Keystroke> const& list)
{
    std::string text;
    for (auto k : list)
        text += "(" + std::to_string(k.character) + "," + std::to_string(k.scan_code) + ")";
    return text.empty() ? "nothing" : text;
}

// Plain F1 to F10 count up from 59, so F10 is 59 + 9 = 68; with Shift they start at 84 and with
// Alt at 104. Ctrl turns a letter into its place in the alphabet, a into 1 and c into 3, whatever
// Caps Lock says. On the keypad Shift reverses Num Lock: either alone makes KP8 type 8, both
// together give the cursor key (0, 72).
TEST(PcKeyboardServices, KeystrokeOfEveryKindOfKey)
{
    // clang-format off
    TypedCase const cases[] = {
        // Letters, Caps Lock, digits and punctuation.
        { "a", {}, A, ks('a', 0x1E), ks('a', 0x1E) },
        { "Shift+a", { LShift }, A, ks('A', 0x1E), ks('A', 0x1E) },
        { "RShift+z", { RShift }, Z, ks('Z', 0x2C), ks('Z', 0x2C) },
        { "Caps a", {}, A, ks('A', 0x1E), ks('A', 0x1E), { CapsLock } },
        { "Caps Shift+a", { LShift }, A, ks('a', 0x1E), ks('a', 0x1E), { CapsLock } },
        { "Caps 1", {}, Digit1, ks('1', 0x02), ks('1', 0x02), { CapsLock } },
        { "Caps twice", {}, A, ks('a', 0x1E), ks('a', 0x1E), { CapsLock, CapsLock } },
        { "Ctrl+a", { LCtrl }, A, ks(1, 0x1E), ks(1, 0x1E) },
        { "RCtrl+c", { RCtrl }, C, ks(3, 0x2E), ks(3, 0x2E) },
        { "Caps Ctrl+a", { LCtrl }, A, ks(1, 0x1E), ks(1, 0x1E), { CapsLock } },
        { "Alt+a", { LAlt }, A, ks(0, 0x1E), ks(0, 0x1E) },
        { "RAlt+x", { RAlt }, X, ks(0, 0x2D), ks(0, 0x2D) },
        { "Shift+1", { LShift }, Digit1, ks('!', 0x02), ks('!', 0x02) },
        { "Shift+Quote", { LShift }, Quote, ks('"', 0x28), ks('"', 0x28) },
        { "Backslash", {}, Backslash, ks('\\', 0x2B), ks('\\', 0x2B) },
        { "Ctrl+2", { LCtrl }, Digit2, ks(0, 3), ks(0, 3) },
        { "Ctrl+6", { LCtrl }, Digit6, ks(30, 7), ks(30, 7) },
        { "Ctrl+1", { LCtrl }, Digit1, std::nullopt, std::nullopt },
        { "Alt+1", { LAlt }, Digit1, ks(0, 120), ks(0, 120) },
        { "Alt+0", { LAlt }, Digit0, ks(0, 129), ks(0, 129) },
        { "Alt+Equals", { LAlt }, Equals, ks(0, 131), ks(0, 131) },
        { "Alt+Semicolon", { LAlt }, Semicolon, ks(0, 0x27), std::nullopt },
        // Control keys.
        { "Enter", {}, Enter, ks(13, 28), ks(13, 28) },
        { "Ctrl+Enter", { LCtrl }, Enter, ks(10, 28), ks(10, 28) },
        { "Alt+Enter", { LAlt }, Enter, ks(0, 28), std::nullopt },
        { "Esc", {}, Esc, ks(27, 1), ks(27, 1) },
        { "Alt+Esc", { LAlt }, Esc, ks(0, 1), std::nullopt },
        { "Backspace", {}, Backspace, ks(8, 14), ks(8, 14) },
        { "Ctrl+Backspace", { LCtrl }, Backspace, ks(127, 14), ks(127, 14) },
        { "Tab", {}, Tab, ks(9, 15), ks(9, 15) },
        { "Shift+Tab", { LShift }, Tab, ks(0, 15), ks(0, 15) },
        { "Ctrl+Tab", { LCtrl }, Tab, ks(0, 0x94), std::nullopt },
        { "Space", {}, Space, ks(' ', 0x39), ks(' ', 0x39) },
        // Function keys.
        { "F1", {}, F1, ks(0, 59), ks(0, 59) },
        { "F10", {}, F10, ks(0, 68), ks(0, 68) },
        { "Shift+F1", { LShift }, F1, ks(0, 84), ks(0, 84) },
        { "Ctrl+F10", { LCtrl }, F10, ks(0, 103), ks(0, 103) },
        { "Alt+F1", { LAlt }, F1, ks(0, 104), ks(0, 104) },
        { "Alt+F10", { RAlt }, F10, ks(0, 113), ks(0, 113) },
        { "F11", {}, F11, ks(0, 133), std::nullopt },
        { "F12", {}, F12, ks(0, 134), std::nullopt },
        { "Shift+F11", { LShift }, F11, ks(0, 135), std::nullopt },
        { "Ctrl+F12", { LCtrl }, F12, ks(0, 138), std::nullopt },
        { "Alt+F12", { LAlt }, F12, ks(0, 140), std::nullopt },
        // Keypad, Num Lock and Shift.
        { "KP8", {}, KP8, ks(0, 72), ks(0, 72) },
        { "NumLock KP8", {}, KP8, ks('8', 0x48), ks('8', 0x48), { NumLock } },
        { "NumLock Shift+KP8", { LShift }, KP8, ks(0, 72), ks(0, 72), { NumLock } },
        { "Shift+KP8", { LShift }, KP8, ks('8', 0x48), ks('8', 0x48) },
        { "KP.", {}, KPPeriod, ks(0, 83), ks(0, 83) },
        { "NumLock KP.", {}, KPPeriod, ks('.', 83), ks('.', 83), { NumLock } },
        { "KP5", {}, KP5, ks(0, 0x4C), std::nullopt },
        { "KP-", {}, KPMinus, ks('-', 0x4A), ks('-', 0x4A) },
        { "KP+ with Shift", { LShift }, KPPlus, ks('+', 0x4E), ks('+', 0x4E) },
        { "KP*", {}, KPStar, ks('*', 0x37), ks('*', 0x37) },
        { "Ctrl+KP*", { LCtrl }, KPStar, ks(0, 0x96), ks(0, 114) },
        { "Ctrl+KP4", { LCtrl }, KP4, ks(0, 115), ks(0, 115) },
        { "Ctrl+KP6", { LCtrl }, KP6, ks(0, 116), ks(0, 116) },
        { "Ctrl+KP1", { LCtrl }, KP1, ks(0, 117), ks(0, 117) },
        { "Ctrl+KP3", { LCtrl }, KP3, ks(0, 118), ks(0, 118) },
        { "Ctrl+KP7", { LCtrl }, KP7, ks(0, 119), ks(0, 119) },
        { "Ctrl+KP9", { LCtrl }, KP9, ks(0, 132), ks(0, 132) },
        { "Ctrl+KP8", { LCtrl }, KP8, ks(0, 0x8D), std::nullopt },
        // Gray keys: their own marks on the enhanced services; the older ones
        // read them, fake shifts included, as the keypad's cursor keys.
        { "Up", {}, Up, ks(224, 72), ks(0, 72) },
        { "NumLock Up", {}, Up, ks(224, 72), ks(0, 72), { NumLock } },
        { "Shift+Up", { LShift }, Up, ks(224, 72), ks(0, 72) },
        { "RShift+Home", { RShift }, Home, ks(224, 71), ks(0, 71) },
        { "Ctrl+Left", { LCtrl }, Left, ks(224, 115), ks(0, 115) },
        { "Ctrl+Up", { LCtrl }, Up, ks(224, 0x8D), std::nullopt },
        { "Alt+Up", { LAlt }, Up, ks(0, 0x98), ks(8, 0) },  // the keypad 8 composing a code
        { "Delete", {}, Delete, ks(224, 83), ks(0, 83) },
        { "KP/", {}, KPSlash, ks('/', 0xE0), ks('/', 0x35) },
        { "Shift+KP/", { LShift }, KPSlash, ks('/', 0xE0), ks('/', 0x35) },
        { "KPEnter", {}, KPEnter, ks(13, 0xE0), ks(13, 28) },
        { "Ctrl+KPEnter", { RCtrl }, KPEnter, ks(10, 0xE0), ks(10, 28) },
        // Print Screen and the keys that give no keystroke.
        { "Ctrl+PrtSc", { LCtrl }, PrintScreen, ks(0, 114), ks(0, 114) },
        { "PrtSc", {}, PrintScreen, std::nullopt, std::nullopt },
        { "Shift+PrtSc", { LShift }, PrintScreen, std::nullopt, std::nullopt },
        { "Alt+PrtSc", { LAlt }, PrintScreen, std::nullopt, std::nullopt },
        { "Shift alone", {}, LShift, std::nullopt, std::nullopt },
        { "Ctrl and Alt alone", { RCtrl }, RAlt, std::nullopt, std::nullopt },
        { "Pause", {}, Pause, std::nullopt, std::nullopt },
        { "ScrollLock", {}, ScrollLock, std::nullopt, std::nullopt },
    };
    // clang-format on
    for (auto const& c : cases) {
        EXPECT_EQ(show(typed(true, c)), show(as_list(c.enhanced))) << c.name << " (enhanced)";
        EXPECT_EQ(show(typed(false, c)), show(as_list(c.older))) << c.name << " (older keyboard)";
    }
}

// One services object and one Typist live through the whole test, so each expected value builds on
// the steps before it. A modifier's bit lasts while its key is down; the lock and Insert bits
// outlast the release.
TEST(PcKeyboardServices, ShiftFlagsFollowModifiersAndLocks)
{
    PcKeyboardServices services;
    Typist typist;
    // Delivers only what was typed since the last call, because bytes() hands over the buffer and
    // leaves it empty. The flags returned are those after the last of these bytes.
    auto feed = [&] {
        for (auto byte : typist.bytes())
            services.receive(byte);
        return services.shift_flags();
    };
    EXPECT_EQ(feed(), 0);
    typist.press(LShift).press(RCtrl).press(LAlt);
    EXPECT_EQ(feed(), shift_bit::left_shift | shift_bit::ctrl | shift_bit::alt);
    typist.press(LCtrl).release(RCtrl).release(LAlt);
    EXPECT_EQ(feed(), shift_bit::left_shift | shift_bit::ctrl) << "the left Ctrl is still down";
    typist.release(LCtrl).release(LShift).press(RShift);
    EXPECT_EQ(feed(), shift_bit::right_shift);
    typist.release(RShift).tap(NumLock).tap(CapsLock).tap(ScrollLock).tap(Insert);
    EXPECT_EQ(feed(), shift_bit::num_lock | shift_bit::caps_lock | shift_bit::scroll_lock | shift_bit::insert);

    // A lock key held down (its make resent) toggles once; Ctrl+Num Lock is
    // the pause key and no toggle; the fake shifts of a gray key move nothing.
    typist.press(CapsLock).press(CapsLock).press(CapsLock).release(CapsLock);
    typist.chord({ LCtrl }, NumLock);
    typist.press(Up);
    // Up is still down here. With Num Lock on its press was E0 2A E0 48, so a left_shift bit would
    // mean that the prefixed 2A had been taken for a real Shift.
    EXPECT_EQ(feed(), shift_bit::num_lock | shift_bit::scroll_lock | shift_bit::insert);
    typist.release(Up).tap(Pause);
    EXPECT_EQ(feed(), shift_bit::num_lock | shift_bit::scroll_lock | shift_bit::insert);

    // Ins acting as the keypad's 0 toggles nothing.
    typist.tap(KP0);
    EXPECT_EQ(feed(), shift_bit::num_lock | shift_bit::scroll_lock | shift_bit::insert);
    // Keystrokes come out in the order typed. The modifiers, the locks and Pause queued nothing,
    // so these three are the whole queue.
    EXPECT_EQ(services.take(), std::optional(Keystroke { 0xE0, 0x52 }));  // Insert
    EXPECT_EQ(services.take(), std::optional(Keystroke { 0xE0, 0x48 }));  // Up
    EXPECT_EQ(services.take(), std::optional(Keystroke { '0', 0x52 }));  // KP0
    EXPECT_FALSE(services.peek());
}

// The Pause key's own sequence holds Ctrl while its Num Lock byte goes by,
// which is how the keyboard hook sees it as Ctrl+Num Lock.
TEST(PcKeyboardServices, PauseSequenceShowsCtrlAroundNumLock)
{
    PcKeyboardServices services;
    std::vector<std::uint8_t> flags_before;
    for (std::uint8_t byte : { 0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5 }) {
        // Read before the byte is received, to show the state each byte arrives in. Ctrl goes down
        // with the 1D, so it first shows before the 45, and goes up with the 9D, so it is gone
        // before the C5.
        flags_before.push_back(services.shift_flags());
        services.receive(byte);
    }
    EXPECT_EQ(flags_before, (std::vector<std::uint8_t> { 0, 0, shift_bit::ctrl, shift_bit::ctrl, shift_bit::ctrl, 0 }));
    EXPECT_EQ(services.shift_flags(), 0);
    EXPECT_FALSE(services.peek());
}

// The digits build a decimal number: 6 then 5 is 6 * 10 + 5 = 65. It is kept to a byte, so 300
// becomes 300 - 256 = 44. A total of 0 and no digits at all both deliver nothing. The rows run
// with Num Lock off and on, and the results must not differ.
TEST(PcKeyboardServices, AltWithKeypadDigitsComposesACode)
{
    struct Case {
        std::vector<PcKey> digits;
        std::optional<Keystroke> delivered;
    };
    // clang-format off
    Case const cases[] = {
        { { KP6, KP5 }, Keystroke { 65, 0 } },
        { { KP2, KP5, KP4 }, Keystroke { 254, 0 } },
        { { KP2, KP5, KP3 }, Keystroke { 253, 0 } },  // queued; the Keyboard drops it
        { { KP3, KP0, KP0 }, Keystroke { 44, 0 } },   // 300 mod 256
        { { KP0 }, std::nullopt },
        { {}, std::nullopt },
    };
    // clang-format on
    for (bool num_lock : { false, true }) {
        for (auto const& c : cases) {
            PcKeyboardServices services;
            Typist typist;
            if (num_lock)
                typist.tap(NumLock);
            typist.press(LAlt);
            for (auto digit : c.digits)
                typist.tap(digit);
            auto bytes = typist.bytes();
            for (auto byte : bytes)
                services.receive(byte);
            EXPECT_FALSE(services.peek()) << "nothing before Alt is let go";
            // The earlier bytes() call emptied the Typist, so this loop delivers the release of
            // Alt alone, and whatever is queued now came from it.
            for (auto byte : typist.release(LAlt).bytes())
                services.receive(byte);
            EXPECT_EQ(services.take(), c.delivered) << c.digits.size() << " digits, Num Lock " << num_lock;
            EXPECT_FALSE(services.peek());
        }
    }

    // A gray key or another key with Alt held is no digit and starts the code again.
    PcKeyboardServices services;
    Typist typist;
    // Up drops the 9 and A drops the first 6, so only the last two digits count: 66. Carried
    // through, 9, 6, 6, 6 would give 9666 mod 256 = 194. Up and A queue their own Alt keystrokes
    // when pressed, which is why they are taken before the code.
    typist.press(LAlt).tap(KP9).tap(Up).tap(KP6).tap(A).tap(KP6).tap(KP6).release(LAlt);
    for (auto byte : typist.bytes())
        services.receive(byte);
    EXPECT_EQ(services.take(), std::optional(Keystroke { 0, 0x98 }));
    EXPECT_EQ(services.take(), std::optional(Keystroke { 0, 0x1E }));
    EXPECT_EQ(services.take(), std::optional(Keystroke { 66, 0 }));
    EXPECT_FALSE(services.peek());
}

// A and B are already queued when the break comes, yet the only keystroke left is (0, 0).
// Ctrl+Scroll Lock must act just as Ctrl+Pause does, on both kinds of services.
TEST(PcKeyboardServices, CtrlBreakEmptiesTheQueueAndQueuesTheBreakKeystroke)
{
    for (bool enhanced : { true, false }) {
        for (auto key : { Pause, ScrollLock }) {
            PcKeyboardServices services(enhanced);
            Typist typist;
            typist.tap(A).tap(B).chord({ LCtrl }, key);
            for (auto byte : typist.bytes())
                services.receive(byte);
            EXPECT_EQ(services.take(), std::optional(Keystroke { 0, 0 })) << "enhanced " << enhanced;
            EXPECT_FALSE(services.peek());
        }
    }
}

// Seventeen keys are typed and the first fifteen, a to o, are kept; p and q are dropped and push
// out nothing older. push shares this queue and its limit: it returns false when full, and its 'x'
// is not among the keystrokes taken.
TEST(PcKeyboardServices, QueueHoldsFifteenKeystrokes)
{
    PcKeyboardServices services;
    Typist typist;
    for (auto key : { A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q })
        typist.tap(key);
    for (auto byte : typist.bytes())
        services.receive(byte);
    EXPECT_FALSE(services.push({ 'x', 0 })) << "full";
    std::string taken;
    while (auto keystroke = services.take())
        taken += static_cast<char>(keystroke->character);
    EXPECT_EQ(taken, "abcdefghijklmno");

    EXPECT_TRUE(services.push({ 0x84, 0 }));  // a character of another layout
    EXPECT_EQ(services.take(), std::optional(Keystroke { 0x84, 0 }));
    // Gives discard something to remove, so that the empty queue below is its doing.
    services.push({ 'y', 0x15 });
    services.discard();
    EXPECT_FALSE(services.peek());
}

}
}
