#include "input/line_editor_keys.h"

#include <array>
#include <cstdint>

namespace zembriol {

namespace {

using enum EditAction;

// The control characters 0-31, by code: Ctrl with a letter gives its
// position in the alphabet (Ctrl+B is 2), Enter 13, Esc 27.
// clang-format off
constexpr std::array<EditCommand, 32> control_actions = { {
    { bell, false },             // 0
    { enter_character, false },  // 1 Ctrl+A
    { word_left, true },         // 2 Ctrl+B
    { break_line, true },        // 3 Ctrl+C
    { enter_character, false },  // 4 Ctrl+D
    { erase_to_end, true },      // 5 Ctrl+E
    { word_right, true },        // 6 Ctrl+F
    { bell, false },             // 7 Ctrl+G
    { backspace, false },        // 8 Ctrl+H, Backspace
    { tab, false },              // 9 Ctrl+I, Tab
    { nothing, true },           // 10 Ctrl+J, Ctrl+Enter
    { home, true },              // 11 Ctrl+K
    { bell, false },             // 12 Ctrl+L
    { accept, true },            // 13 Ctrl+M, Enter
    { end, true },               // 14 Ctrl+N
    { enter_character, false },  // 15 Ctrl+O
    { enter_character, false },  // 16 Ctrl+P
    { enter_character, false },  // 17 Ctrl+Q
    { toggle_insert, false },    // 18 Ctrl+R
    { enter_character, false },  // 19 Ctrl+S
    { toggle_key_line, false },  // 20 Ctrl+T
    { erase_line, true },        // 21 Ctrl+U
    { enter_character, false },  // 22 Ctrl+V
    { enter_character, false },  // 23 Ctrl+W
    { enter_character, false },  // 24 Ctrl+X
    { enter_character, false },  // 25 Ctrl+Y
    { enter_character, false },  // 26 Ctrl+Z
    { erase_line, true },        // 27 Esc
    { right, true },             // 28 Ctrl+Backslash
    { left, true },              // 29 Ctrl+]
    { bell, false },             // 30 Ctrl+^
    { bell, false },             // 31 Ctrl+_
} };
// clang-format on

struct ExtendedRow {
    std::uint8_t scan_code;
    EditCommand action;
};

// Extended keys with an action of their own; every other one rings the bell.
// clang-format off
constexpr ExtendedRow extended_actions[] = {
    { 71, { home, true } },               // Home
    { 75, { left, true } },               // Left
    { 77, { right, true } },              // Right
    { 79, { end, true } },                // End
    { 82, { toggle_insert, false } },     // Ins
    { 83, { delete_character, false } },  // Del
    { 115, { word_left, true } },         // Ctrl+Left
    { 116, { word_right, true } },        // Ctrl+Right
    { 117, { erase_to_end, true } },      // Ctrl+End
};
// clang-format on

constexpr bool is_function_key(std::uint8_t scan_code)
{
    return (scan_code >= 59 && scan_code <= 68) || scan_code == 133 || scan_code == 134;
}

EditCommand action_for_extended(std::uint8_t scan_code)
{
    for (auto const& row : extended_actions) {
        if (row.scan_code == scan_code)
            return row.action;
    }
    if (is_function_key(scan_code))
        return { nothing, false };
    return { bell, false };
}

}

EditCommand action_for_key(KeyEvent key)
{
    switch (key.kind) {
    case KeyEvent::Kind::break_key:
        return { break_line, true };
    case KeyEvent::Kind::extended_key:
        return action_for_extended(key.code);
    case KeyEvent::Kind::character_key:
        break;
    }
    if (key.code < control_actions.size())
        return control_actions[key.code];
    return { enter_character, false };
}

}
