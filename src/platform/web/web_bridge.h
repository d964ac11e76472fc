#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zembriol::web {

// The calls into the page around the program (web_shell.html): its canvas,
// its key queue, its line under the canvas, its downloads.

// One event as the page queued it: a key, text typed without a key (an
// input method, a soft keyboard), a paste, or the left mouse button on
// the canvas.
struct KeyEvent {
    enum class Kind { none, down, repeat, up, focus_lost, text, paste, mouse_down, mouse_move, mouse_up };
    Kind kind { Kind::none };
    std::string code;  // KeyboardEvent.code
    std::string text;  // the character the layout gave, if one; the typed or pasted text
    int x { 0 };  // for the mouse: the point of the page (0..639, 0..479; may lie off it)
    int y { 0 };
    int clicks { 0 };  // 2 for the second press of a double click
};

// Suspends the program until the page has a key event or the time is up
// (negative: no time limit). The browser paints and runs meanwhile.
void wait(double milliseconds);
KeyEvent next_key_event();
// Gives the browser one turn of its event loop (it paints when a frame is
// due), whatever the key queue holds.
void yield_to_page();
// Suspends the program until the browser has drawn its next frame.
void yield_until_drawn();

double now_milliseconds();
// 640x480 RGBA pixels onto the canvas; nullptr clears it to black.
void present(std::uint8_t const* rgba);
void beep();
// Adds bytes (UTF-8) to the text offered as download `id`.
void offer_text(std::string_view id, std::string_view label, std::string_view file_name, std::string_view bytes);
// The line under the canvas: the program ended with this status.
void program_ended(int status);
// Text (UTF-8) to the clipboard, and where the system has one, to its primary selection.
void copy_text(std::string const& utf8);

}
