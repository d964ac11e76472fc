#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/shared/key_sink.h"
#include "platform/shared/pc_keys.h"
#include "platform/window/window_scancodes.h"

namespace zembriol {

// Turns the window's key events into what a PC keyboard sends: each press,
// repeat and release as scan code set 1 bytes. A key press is paired with
// the text input that follows it in the same pump: where the layout gives a
// character the US keycaps would not, that character (in code page 437)
// reaches the services in place of the key's own translation, while the
// hook still sees the key's bytes. Control characters come from the scan
// code and the modifiers, never from the text.
class WindowKeys {
public:
    WindowKeys(KeySink& sink, ScanCodeEncoder& encoder);

    void key_down(SDL_KeyboardEvent const& event);
    void key_up(SDL_KeyboardEvent const& event);
    void text_input(char const* utf8);
    // The end of one pump of events: a press still waiting for its text has none.
    void end_of_pump();
    // The window lost the keyboard: every key still held is let go.
    void focus_lost();

private:
    struct PendingPress {
        SDL_Scancode scancode { SDL_SCANCODE_UNKNOWN };
        bool repeat { false };
    };

    void flush_pending(std::optional<std::string> const& text);
    void press(WindowKeyCode const& code, std::optional<std::string> const& text);
    void type_without_key(std::string const& text);
    void release(SDL_Scancode scancode);
    std::vector<std::uint8_t> press_bytes(WindowKeyCode const& code);
    std::vector<std::uint8_t> release_bytes(WindowKeyCode const& code);
    bool held(SDL_Scancode scancode) const;
    void forget(SDL_Scancode scancode);

    KeySink& m_sink;
    ScanCodeEncoder& m_encoder;
    std::optional<PendingPress> m_pending;
    std::vector<SDL_Scancode> m_held;  // in the order they went down
};

}
