#pragma once

#include <cstdint>

#include "keyboard/pc_keys.h"

namespace zembriol {

// How a key's scan code set 1 bytes are formed.
// clang-format off
enum class PcKeyForm : std::uint8_t {
    plain,         // the make code; break = make | 0x80
    prefixed,      // E0 before make and break
    gray,          // prefixed, with the fake shifts of Num Lock and Shift
    gray_slash,    // prefixed, with a fake Shift release while Shift is held
    print_screen,  // its own forms for alone, Shift or Ctrl, and Alt
    pause,         // its own sequence at the press, nothing at the release
};
// clang-format on

struct PcKeyCode {
    std::uint8_t make { 0 };
    PcKeyForm form { PcKeyForm::plain };
};

PcKeyCode pc_key_code(PcKey key);

}
