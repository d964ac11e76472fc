#pragma once

#include <cstdint>
#include <optional>

#include "ground/host.h"

namespace zembriol {

// One cell of the keystroke table: the keystroke a key gives in one shift
// state, and whether only the enhanced services give it.
struct KeystrokeCode {
    enum class Given : std::uint8_t { never, always, enhanced_only };
    Given given { Given::never };
    std::uint8_t character { 0 };
    std::uint8_t scan_code { 0 };

    std::optional<Keystroke> for_keyboard(bool enhanced) const
    {
        if (given == Given::always || (given == Given::enhanced_only && enhanced))
            return Keystroke { character, scan_code };
        return std::nullopt;
    }
};

// A key's keystrokes plain, with Shift, with Ctrl and with Alt. For the
// keypad the Shift column is the digit, given when Num Lock and Shift differ.
struct KeystrokeRow {
    std::uint8_t scan_code { 0 };
    KeystrokeCode plain, shift, ctrl, alt;
    bool letter { false };  // Caps Lock swaps plain and Shift
};

// The keys of the main block, the function keys and the keypad.
KeystrokeRow const* main_keystrokes(std::uint8_t scan_code);
// The enhanced keyboard's gray keys (E0-prefixed): cursor block, slash, Enter.
KeystrokeRow const* gray_keystrokes(std::uint8_t scan_code);

bool is_keypad_key(std::uint8_t scan_code);
std::optional<std::uint8_t> keypad_digit(std::uint8_t scan_code);

}
