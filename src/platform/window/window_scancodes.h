#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/shared/pc_keys.h"

namespace zembriol {

// What one host key is on the PC keyboard: a key of the 101/102-key
// layout, whose bytes the ScanCodeEncoder forms, or a key outside it with a
// make code of its own (break = make | 0x80, both E0-prefixed when
// `prefixed`).
struct WindowKeyCode {
    SDL_Scancode sdl { SDL_SCANCODE_UNKNOWN };
    std::optional<PcKey> key;
    std::uint8_t make { 0 };
    bool prefixed { false };
};

// nullptr for a host key that has no scan code set 1 code.
WindowKeyCode const* window_key_code(SDL_Scancode scancode);

// The bytes of a press and of a release of a key outside the 101/102-key layout.
std::vector<std::uint8_t> extra_key_press(WindowKeyCode const& code);
std::vector<std::uint8_t> extra_key_release(WindowKeyCode const& code);

}
