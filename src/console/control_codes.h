#pragma once

#include <cstdint>

namespace zembriol::control_code {

// The bytes below 32 that text output acts on rather than draws.
inline constexpr std::uint8_t bell = 7;
inline constexpr std::uint8_t backspace = 8;
inline constexpr std::uint8_t tab = 9;
inline constexpr std::uint8_t line_feed = 10;
inline constexpr std::uint8_t home = 11;
inline constexpr std::uint8_t form_feed = 12;
inline constexpr std::uint8_t carriage_return = 13;
inline constexpr std::uint8_t cursor_right = 28;
inline constexpr std::uint8_t cursor_left = 29;
inline constexpr std::uint8_t cursor_up = 30;
inline constexpr std::uint8_t cursor_down = 31;

// A tab goes on to the next column after a multiple of this many.
inline constexpr int tab_width = 8;

}
