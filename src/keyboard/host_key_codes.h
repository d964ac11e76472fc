#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "keyboard/pc_keys.h"

namespace zembriol {

// What one host key is on the PC keyboard. A host key is named by its USB
// HID keyboard usage (the numbers of SDL's scancodes) and by the name the
// browser's KeyboardEvent.code gives it. It is a key of the 101/102-key
// layout, whose bytes the ScanCodeEncoder forms, or a key outside it with a
// make code of its own (break = make | 0x80, both E0-prefixed when
// `prefixed`).
struct HostKeyCode {
    std::uint16_t usage { 0 };
    std::string_view name;  // empty: the browser has no name for it
    std::optional<PcKey> key;
    std::uint8_t make { 0 };
    bool prefixed { false };
};

namespace usb_usage {
inline constexpr std::uint16_t left_alt = 226;
}

// nullptr for a host key that has no scan code set 1 code.
HostKeyCode const* host_key_code(std::uint16_t usage);
HostKeyCode const* host_key_code_named(std::string_view name);
// The host key code of a key of the 101/102-key layout: the first host key
// that is this key (host_key_code gives the key back for it).
std::uint16_t host_key_usage(PcKey key);

// The bytes of a press and of a release of a key outside the 101/102-key layout.
std::vector<std::uint8_t> extra_key_press(HostKeyCode const& code);
std::vector<std::uint8_t> extra_key_release(HostKeyCode const& code);

}
