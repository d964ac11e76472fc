/*
 * Checks the bytes ScanCodeEncoder gives for presses and releases of PC keys, and the key names
 * pc_key_from_name takes. The encoder remembers held modifiers and the Num Lock state from earlier
 * calls, and both change what a later key sends, so the order of calls in a test matters. The
 * table test starts a new encoder for each row, while the Num Lock test carries one encoder
 * through several presses. The name test keeps no state and only compares the keys found.
 */
#include <optional>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "keyboard/pc_keys.h"

namespace zembriol::testing {
namespace {

using enum PcKey;
using Bytes = std::vector<std::uint8_t>;

// One row: the keys in held go down in their order before key, and both byte lists are expected
// while they are still down. An empty release list means the key sends nothing when let go, as
// with Pause, whose whole sequence comes at the press.
struct EncoderCase {
    char const* name;
    std::vector<PcKey> held;
    PcKey key;
    Bytes press;
    Bytes release;
    bool num_lock { false };
};

// A release is the make code plus 0x80, so 0x1E gives 0x9E. Gray keys also send fake shifts: with
// Num Lock on, Up puts E0 2A before its code and E0 AA after its release; with LShift held, Insert
// does the reverse, E0 AA first and E0 2A last. Shift and Num Lock together cancel out, so Delete
// is then plain E0 53.
TEST(ScanCodeEncoder, SequencesOfEachKindOfKey)
{
    // clang-format off
    EncoderCase const cases[] = {
        { "letter", {}, A, { 0x1E }, { 0x9E } },
        { "F11", {}, F11, { 0x57 }, { 0xD7 } },
        { "keypad 5", {}, KP5, { 0x4C }, { 0xCC } },
        { "keypad star", {}, KPStar, { 0x37 }, { 0xB7 } },
        { "right Ctrl", {}, RCtrl, { 0xE0, 0x1D }, { 0xE0, 0x9D } },
        { "right Alt", {}, RAlt, { 0xE0, 0x38 }, { 0xE0, 0xB8 } },
        { "keypad Enter", { LShift }, KPEnter, { 0xE0, 0x1C }, { 0xE0, 0x9C } },
        { "gray Up", {}, Up, { 0xE0, 0x48 }, { 0xE0, 0xC8 } },
        { "gray Up, Num Lock", {}, Up, { 0xE0, 0x2A, 0xE0, 0x48 }, { 0xE0, 0xC8, 0xE0, 0xAA }, true },
        { "LShift+Insert", { LShift }, Insert, { 0xE0, 0xAA, 0xE0, 0x52 }, { 0xE0, 0xD2, 0xE0, 0x2A } },
        { "RShift+Home", { RShift }, Home, { 0xE0, 0xB6, 0xE0, 0x47 }, { 0xE0, 0xC7, 0xE0, 0x36 } },
        { "both Shifts+End", { LShift, RShift }, End, { 0xE0, 0xAA, 0xE0, 0xB6, 0xE0, 0x4F },
            { 0xE0, 0xCF, 0xE0, 0x2A, 0xE0, 0x36 } },
        { "Shift+Delete, Num Lock", { LShift }, Delete, { 0xE0, 0x53 }, { 0xE0, 0xD3 }, true },
        { "Ctrl+Left, Num Lock", { LCtrl }, Left, { 0xE0, 0x2A, 0xE0, 0x4B }, { 0xE0, 0xCB, 0xE0, 0xAA }, true },
        { "gray slash", {}, KPSlash, { 0xE0, 0x35 }, { 0xE0, 0xB5 } },
        { "gray slash, Num Lock", {}, KPSlash, { 0xE0, 0x35 }, { 0xE0, 0xB5 }, true },
        { "Shift+gray slash", { LShift }, KPSlash, { 0xE0, 0xAA, 0xE0, 0x35 }, { 0xE0, 0xB5, 0xE0, 0x2A } },
        { "Print Screen", {}, PrintScreen, { 0xE0, 0x2A, 0xE0, 0x37 }, { 0xE0, 0xB7, 0xE0, 0xAA } },
        { "Shift+Print Screen", { RShift }, PrintScreen, { 0xE0, 0x37 }, { 0xE0, 0xB7 } },
        { "Ctrl+Print Screen", { LCtrl }, PrintScreen, { 0xE0, 0x37 }, { 0xE0, 0xB7 } },
        { "Alt+Print Screen", { LAlt, LCtrl }, PrintScreen, { 0x54 }, { 0xD4 } },
        { "Pause", {}, Pause, { 0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5 }, {} },
        { "Ctrl+Pause (Break)", { RCtrl }, Pause, { 0xE0, 0x46, 0xE0, 0xC6 }, {} },
    };
    // clang-format on
    for (auto const& c : cases) {
        // A new encoder for each row, because the held keys are never released and would still
        // count in the next row.
        ScanCodeEncoder encoder;
        encoder.set_num_lock(c.num_lock);
        for (auto modifier : c.held)
            encoder.press(modifier);
        EXPECT_EQ(encoder.press(c.key), c.press) << c.name;
        EXPECT_EQ(encoder.release(c.key), c.release) << c.name;
    }
}

TEST(ScanCodeEncoder, NumLockKeyTogglesTheFakeShifts)
{
    ScanCodeEncoder encoder;
    encoder.press(NumLock);
    encoder.release(NumLock);
    EXPECT_EQ(encoder.press(Up), (Bytes { 0xE0, 0x2A, 0xE0, 0x48 }));
    encoder.release(Up);
    encoder.press(LCtrl);
    encoder.press(NumLock);  // Ctrl+Num Lock is the pause key: no toggle
    encoder.release(NumLock);
    encoder.release(LCtrl);
    EXPECT_EQ(encoder.press(Up), (Bytes { 0xE0, 0x2A, 0xE0, 0x48 }));
    encoder.release(Up);
    encoder.press(NumLock);
    // The toggle happens at the press: the bare E0 48 is expected before Num Lock is let go.
    EXPECT_EQ(encoder.press(Up), (Bytes { 0xE0, 0x48 }));
}

TEST(PcKeyFromName, EveryKeyScriptName)
{
    // clang-format off
    constexpr std::string_view names[] = {
        "A", "M", "Z", "0", "9", "F1", "F10", "F12", "Enter", "Esc", "Backspace", "Tab", "Space", "Minus",
        "Equals", "Comma", "Period", "Slash", "Semicolon", "Quote", "Backquote", "LBracket", "RBracket",
        "Backslash", "Insert", "Delete", "Home", "End", "PageUp", "PageDown", "Up", "Down", "Left", "Right",
        "KP0", "KP9", "KP.", "KP+", "KP-", "KP*", "KP/", "KPEnter", "NumLock", "CapsLock", "ScrollLock",
        "PrintScreen", "Pause", "Break", "LShift", "RShift", "LCtrl", "RCtrl", "LAlt", "RAlt",
    };
    // clang-format on
    for (auto name : names)
        EXPECT_TRUE(pc_key_from_name(name)) << name;

    EXPECT_EQ(pc_key_from_name("7"), std::optional(Digit7));
    EXPECT_EQ(pc_key_from_name("KP7"), std::optional(KP7));
    EXPECT_EQ(pc_key_from_name("KP."), std::optional(KPPeriod));
    EXPECT_EQ(pc_key_from_name("KP/"), std::optional(KPSlash));
    EXPECT_EQ(pc_key_from_name("Home"), std::optional(Home));
    EXPECT_EQ(pc_key_from_name("Break"), std::optional(Pause));
    // The names the README uses for the keys.
    EXPECT_EQ(pc_key_from_name("PrtSc"), std::optional(PrintScreen));
    EXPECT_EQ(pc_key_from_name("Del"), std::optional(Delete));
    EXPECT_EQ(pc_key_from_name("Ins"), std::optional(Insert));
    EXPECT_EQ(pc_key_from_name("PgUp"), std::optional(PageUp));
    EXPECT_EQ(pc_key_from_name("PgDn"), std::optional(PageDown));
    EXPECT_EQ(pc_key_from_name("Num Lock"), std::optional(NumLock));
    // Names match exactly: case, a trailing space and the side of a modifier count, and the
    // enumerator's own name KPPeriod is not accepted for "KP.".
    for (auto unknown : { "", "a", "enter", "Ctrl", "Shift", "F13", "KP", "KPPeriod", "Break " })
        EXPECT_FALSE(pc_key_from_name(unknown)) << '"' << unknown << '"';
}

}
}
