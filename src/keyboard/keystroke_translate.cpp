#include "keyboard/key_event.h"

namespace zembriol {

namespace {

// Marks of an extended keystroke in the character code of the enhanced
// keyboard services.
constexpr std::uint8_t gray_key_mark = 224;
constexpr std::uint8_t enhanced_mark = 240;
constexpr std::uint8_t dropped_character = 253;

bool in_range(std::uint8_t scan_code, int first, int last) { return scan_code >= first && scan_code <= last; }

// F1-F10, F11 and F12 with their Shift/Ctrl/Alt forms, Alt with a letter.
bool function_group(std::uint8_t scan_code)
{
    return in_range(scan_code, 59, 68) || in_range(scan_code, 133, 140)
        || in_range(scan_code, 16, 25)  // Alt+Q .. Alt+P
        || in_range(scan_code, 30, 38)  // Alt+A .. Alt+L
        || in_range(scan_code, 44, 50);  // Alt+Z .. Alt+M
}

// Home, Up, Left, Right, End, Down, Ins, Del and the Ctrl word and line moves.
bool editing_group(std::uint8_t scan_code)
{
    switch (scan_code) {
    case 71:
    case 72:
    case 75:
    case 77:
    case 79:
    case 80:
    case 82:
    case 83:
        return true;
    default:
        return in_range(scan_code, 115, 119);
    }
}

// Ctrl+2, Shift+Tab, PgUp, PgDn, Shift/Ctrl/Alt with F1-F10, Ctrl+PrtSc,
// Alt with the digit row, Ctrl+PgUp.
bool other_delivered(std::uint8_t scan_code)
{
    switch (scan_code) {
    case 3:
    case 15:
    case 73:
    case 81:
    case 132:
        return true;
    default:
        return in_range(scan_code, 84, 131);
    }
}

std::optional<KeyEvent> extended_key(std::uint8_t scan_code)
{
    if (function_group(scan_code) || editing_group(scan_code) || other_delivered(scan_code))
        return KeyEvent::extended(scan_code);
    return std::nullopt;
}

}

std::optional<KeyEvent> translate_keystroke(Keystroke keystroke, bool enhanced_keyboard)
{
    auto const character = keystroke.character;
    if (character == 0)
        return keystroke.scan_code == 0 ? KeyEvent::break_key() : extended_key(keystroke.scan_code);
    if (enhanced_keyboard && (character == gray_key_mark || character == enhanced_mark))
        return keystroke.scan_code == 0 ? std::nullopt : extended_key(keystroke.scan_code);
    if (character == dropped_character)
        return std::nullopt;
    return KeyEvent::character(character);
}

}
