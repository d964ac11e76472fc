#pragma once

#include <SDL.h>

#include <cstdint>

#include "ground/host.h"

namespace zembriol {

// The window's SDL key events as what the display saw: SDL's scancodes
// are the USB usages that host keys are named by.
inline DisplayEvent window_key_down(SDL_KeyboardEvent const& event)
{
    return DisplayEvent::key_pressed(static_cast<std::uint16_t>(event.keysym.scancode), event.repeat != 0);
}

inline DisplayEvent window_key_up(SDL_KeyboardEvent const& event)
{
    return DisplayEvent::of(DisplayEvent::Kind::key_up, static_cast<std::uint16_t>(event.keysym.scancode));
}

inline DisplayEvent window_text_input(char const* utf8)
{
    return DisplayEvent::with_text(DisplayEvent::Kind::text_typed, utf8);
}

}
