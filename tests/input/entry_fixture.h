/*
 * Gives input tests a simulated keyboard and console, so that a test can queue keystrokes, run the
 * input code and read the page. Text becomes pairs of character and scan code, which go into the
 * fake host's queue; the code under test takes them from there through the Machine. Keys are
 * queued before the call that reads them, and those for a later wait as a separate step.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/keyboard.h"
#include "console/machine.h"
#include "ground/page_text.h"
#include "support/fake_host.h"

namespace zembriol::testing {

// Keystrokes as a PC keyboard queues them: character code and scan code.
namespace keys {
inline constexpr Keystroke enter { 13, 0x1C };
inline constexpr Keystroke backspace { 8, 0x0E };
inline constexpr Keystroke tab { 9, 0x0F };
inline constexpr Keystroke esc { 27, 0x01 };
// The separate arrow key and the keypad's share a scan code and differ in the character code, 0xE0
// against 0.
inline constexpr Keystroke left { 0xE0, 0x4B };
inline constexpr Keystroke keypad_left { 0, 0x4B };
inline constexpr Keystroke right { 0xE0, 0x4D };
inline constexpr Keystroke up { 0xE0, 0x48 };
inline constexpr Keystroke home { 0xE0, 0x47 };
inline constexpr Keystroke end { 0xE0, 0x4F };
inline constexpr Keystroke ins { 0xE0, 0x52 };
inline constexpr Keystroke del { 0xE0, 0x53 };
inline constexpr Keystroke ctrl_left { 0xE0, 0x73 };
inline constexpr Keystroke ctrl_right { 0xE0, 0x74 };
inline constexpr Keystroke ctrl_end { 0xE0, 0x75 };
// Shares Enter's scan code; the character code 10 instead of 13 tells them apart.
inline constexpr Keystroke ctrl_j { 10, 0x1C };
inline constexpr Keystroke ctrl_t { 20, 0x14 };
inline constexpr Keystroke ctrl_c { 3, 0x2E };
inline constexpr Keystroke ctrl_break { 0, 0 };
inline constexpr Keystroke f1 { 0, 0x3B };
}

// The scan code of a character's key on a US keyboard (0 where no key of
// these tests gives it).
inline std::uint8_t scan_code_of(char character)
{
    // The place in a row is added to the row's first scan code: 'e' is third in the second row, so
    // 0x10 + 2 gives 0x12. The shifted rows must keep the same order, so that 'E' is found at the
    // same place.
    constexpr std::string_view rows[] = { "1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./" };
    constexpr std::string_view shifted[] = { "!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "|ZXCVBNM<>?" };
    constexpr std::uint8_t first_scan_code[] = { 0x02, 0x10, 0x1E, 0x2B };
    if (character == ' ')
        return 0x39;
    for (int row = 0; row < 4; ++row) {
        for (auto const* layout : { &rows[row], &shifted[row] }) {
            auto found = layout->find(character);
            if (found != std::string_view::npos)
                return static_cast<std::uint8_t>(first_scan_code[row] + found);
        }
    }
    return 0;
}

inline std::vector<Keystroke> typed(std::string_view text)
{
    std::vector<Keystroke> keystrokes;
    for (char character : text)
        keystrokes.push_back({ static_cast<std::uint8_t>(character), scan_code_of(character) });
    return keystrokes;
}

inline std::vector<Keystroke> operator+(std::vector<Keystroke> a, std::vector<Keystroke> const& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A Console and Keyboard on the fake host, on the graphics page.
struct Rig {
    Rig()
    {
        host.attach(keys);
        console.set_screen_mode(12);
    }
    void queue(std::vector<Keystroke> const& keystrokes)
    {
        for (auto keystroke : keystrokes)
            host.queue_keystroke(keystroke);
    }

    // The console, keyboard and machine are given members declared above them, so this order must
    // stay.
    FakeHost host;
    // Some tests queue more than 250 keystrokes before anything reads them, so this queue has no
    // limit.
    PcKeyboard keys { true, unlimited_queue };
    Console console { host };
    Keyboard keyboard { host, console, keys };
    Machine machine { host, console, keyboard };
};

class EntryTest : public ::testing::Test {
protected:
    void type(std::string_view text) { rig.queue(typed(text)); }
    void press(Keystroke keystroke) { host.queue_keystroke(keystroke); }
    // Keystrokes that arrive only at a later wait, after the ones queued now
    // have been handled.
    void later(std::string_view text)
    {
        host.queue_step({ .time_before = {}, .raw_bytes = {}, .keystrokes = typed(text) });
    }

    std::string text_at(int row, int column, int length) const
    {
        return read_text(console.page(), row, column, length);
    }
    TextCell cursor() const { return { console.screen().cursor_row(), console.screen().cursor_column() }; }

    Rig rig;
    // These names refer into rig, so rig must be declared before them.
    FakeHost& host = rig.host;
    Console& console = rig.console;
    Machine& machine = rig.machine;
};

}
