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

// The teletype's tab stops: the control code 9 written to the screen, or
// sent to redirected output, moves to the next multiple of 8 columns. (The
// line editor's Tab key is the editor's own.)
inline constexpr int teletype_tab_stop = 8;

}
