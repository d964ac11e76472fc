#pragma once

#include <string>
#include <string_view>

// Every control sequence the terminal display sends, each named once here
// with its mnemonic. ESC is 0x1B; CSI is ESC [.
namespace zembriol::terminal_sequence {

// BEL -- Bell: the terminal's own bell.
inline constexpr std::string_view bell = "\a";

// DECSET 1049 -- save the cursor, switch to the alternate screen, clear it.
inline constexpr std::string_view enter_alternate_screen = "\x1b[?1049h";
// DECRST 1049 -- back to the normal screen, cursor restored.
inline constexpr std::string_view leave_alternate_screen = "\x1b[?1049l";
// DECTCEM off / on -- hide or show the text cursor.
inline constexpr std::string_view hide_cursor = "\x1b[?25l";
inline constexpr std::string_view show_cursor = "\x1b[?25h";

// DECSET / DECRST 2004 -- bracketed paste: the terminal sends a paste
// between CSI 200 ~ and CSI 201 ~, so that it is not taken for typed keys.
inline constexpr std::string_view enable_bracketed_paste = "\x1b[?2004h";
inline constexpr std::string_view disable_bracketed_paste = "\x1b[?2004l";

// SGR 0 -- Select Graphic Rendition: every attribute back to the default.
inline constexpr std::string_view reset_attributes = "\x1b[0m";
// ED 2 -- Erase in Display: the whole screen, in the current background.
inline constexpr std::string_view erase_display = "\x1b[2J";

// DSR 6 -- Device Status Report: the terminal answers CPR, CSI row ; column R.
inline constexpr std::string_view report_cursor_position = "\x1b[6n";
// Kitty keyboard query: CSI ? u, answered CSI ? flags u by a terminal that
// has the protocol.
inline constexpr std::string_view query_keyboard_flags = "\x1b[?u";
// DA1 -- Primary Device Attributes: every terminal answers CSI ? ... c, so
// its answer ends the wait for the replies asked before it.
inline constexpr std::string_view query_device_attributes = "\x1b[c";
// Kitty keyboard push: CSI > flags u; pop: CSI < u (one entry).
inline constexpr std::string_view pop_keyboard_flags = "\x1b[<u";

inline void push_keyboard_flags(std::string& out, int flags) { out += "\x1b[>" + std::to_string(flags) + 'u'; }

// CUP -- Cursor Position: CSI row ; column H, both 1-based.
inline void cursor_position(std::string& out, int row, int column)
{
    out += "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';
}

// CUF -- Cursor Forward: CSI n C, n columns to the right.
inline void cursor_forward(std::string& out, int columns)
{
    out += "\x1b[";
    if (columns != 1)
        out += std::to_string(columns);
    out += 'C';
}

// SGR with colour parameters, CSI p;...;p m. The parameters are made by
// terminal_colors.cpp: 30-37/90-97 and 40-47/100-107 for the 16 ANSI
// colours, 38;2;r;g;b and 48;2;r;g;b for direct colour.
inline void select_graphic_rendition(std::string& out, std::string_view parameters)
{
    out += "\x1b[";
    out += parameters;
    out += 'm';
}

}
