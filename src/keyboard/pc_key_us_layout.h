#pragma once

#include <optional>

#include "keyboard/pc_keys.h"

namespace zembriol {

// The key `offset` places after `first` in PcKey's order (letters, digits,
// F1-F12 and the keypad digits run in order there).
constexpr PcKey offset_key(PcKey first, int offset) { return static_cast<PcKey>(static_cast<int>(first) + offset); }

// The US key that types a printable ASCII character (space included), and
// whether Shift is held for it.
struct UsKey {
    PcKey key;
    bool shifted;
};
std::optional<UsKey> us_key_for(char32_t character);

}
