#pragma once

#include <cstdint>
#include <optional>

#include "keyboard/pc_key_us_layout.h"
#include "keyboard/pc_keys.h"

namespace zembriol {

// A control byte (0-31, 127) as the key and Ctrl that a PC types it with.
struct ControlKey {
    PcKey key;
    bool ctrl;
};
std::optional<ControlKey> control_key_for(std::uint8_t byte);

// The key of CSI n ~ (VT220 and xterm numbering, also the kitty protocol's).
std::optional<PcKey> key_for_tilde_number(int number);
// The key of CSI 1 ; m X or SS3 X by its final byte X: cursor keys, Home,
// End, F1-F4 and the keypad of application mode.
std::optional<PcKey> key_for_final_byte(char final_byte);

// A key of the kitty keyboard protocol by its number, for the keys that are
// not characters: Esc, Enter, Tab, Backspace, the locks, the keypad and
// the modifiers themselves.
struct KittyKey {
    PcKey key;
    std::optional<bool> num_lock;  // keypad keys say which Num Lock state they were typed in
};
std::optional<KittyKey> kitty_functional_key(std::uint32_t number);

}
