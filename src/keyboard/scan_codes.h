#pragma once

#include <cstdint>

namespace zembriol {

// Scan code set 1 bytes that the keyboard layers look at by name.
namespace scan {
inline constexpr std::uint8_t ctrl = 0x1D;
inline constexpr std::uint8_t left_shift = 0x2A;
inline constexpr std::uint8_t right_shift = 0x36;
inline constexpr std::uint8_t print_screen = 0x37;  // the keypad star without the E0 prefix
inline constexpr std::uint8_t alt = 0x38;
inline constexpr std::uint8_t caps_lock = 0x3A;
inline constexpr std::uint8_t num_lock = 0x45;
inline constexpr std::uint8_t scroll_lock = 0x46;  // with Ctrl: Break
inline constexpr std::uint8_t insert = 0x52;

inline constexpr std::uint8_t gray_prefix = 0xE0;
inline constexpr std::uint8_t pause_prefix = 0xE1;
inline constexpr std::uint8_t break_bit = 0x80;  // set in the code of a release
}

}
