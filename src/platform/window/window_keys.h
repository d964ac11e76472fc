#pragma once

#include <SDL.h>

#include "keyboard/host_keys.h"

namespace zembriol {

// The window's SDL key events into the shared key translation: SDL's
// scancodes are the USB usages it is keyed by.
class WindowKeys {
public:
    WindowKeys(KeySink& sink, ScanCodeEncoder& encoder)
        : m_keys(sink, encoder)
    {
    }

    void key_down(SDL_KeyboardEvent const& event) { m_keys.key_down(usage(event), event.repeat != 0); }
    void key_up(SDL_KeyboardEvent const& event) { m_keys.key_up(usage(event)); }
    void text_input(char const* utf8) { m_keys.text_input(utf8); }
    void end_of_pump() { m_keys.end_of_pump(); }
    void focus_lost() { m_keys.focus_lost(); }

private:
    static std::uint16_t usage(SDL_KeyboardEvent const& event)
    {
        return static_cast<std::uint16_t>(event.keysym.scancode);
    }

    HostKeys m_keys;
};

}
