#pragma once

#include <cstdint>
#include <optional>

#include "ground/host.h"

namespace zembriol {

// One key as the program reads it: a character, an extended key by its
// scan code, or the break.
struct KeyEvent {
    enum class Kind { character_key, extended_key, break_key };
    Kind kind { Kind::character_key };
    std::uint8_t code { 0 };  // the character code, or the scan code of an extended key
    bool operator==(KeyEvent const&) const = default;

    static KeyEvent character(std::uint8_t code) { return { Kind::character_key, code }; }
    static KeyEvent extended(std::uint8_t scan_code) { return { Kind::extended_key, scan_code }; }
    static KeyEvent break_key() { return { Kind::break_key, 0 }; }
};

// The translation of one keystroke: a delivered key, or nothing (dropped).
std::optional<KeyEvent> translate_keystroke(Keystroke keystroke, bool enhanced_keyboard);

}
