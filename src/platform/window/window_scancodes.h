#pragma once

#include <SDL.h>

#include "keyboard/host_key_codes.h"

namespace zembriol {

// SDL's scancodes are the USB usages the shared key table is keyed by.
using WindowKeyCode = HostKeyCode;

inline WindowKeyCode const* window_key_code(SDL_Scancode scancode)
{
    return host_key_code(static_cast<std::uint16_t>(scancode));
}

}
