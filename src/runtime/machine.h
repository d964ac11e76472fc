#pragma once

#include "console/console.h"
#include "console/keyboard.h"
#include "runtime/host.h"

namespace zembriol {

// How arithmetic is carried out, chosen once at start-up: the hardware's
// extended format where it has one, or the software implementation of it
// (always under NO87).
enum class FloatingPointUnit { hardware, emulation };

// What start-up hands to the application: the one Console and Keyboard and
// the arithmetic choice. Owned by start_program; passed down by reference.
struct Machine {
    Host& host;
    Console& console;
    Keyboard& keyboard;
    FloatingPointUnit float_unit { FloatingPointUnit::hardware };
};

}
