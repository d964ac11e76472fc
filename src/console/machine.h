#pragma once

#include "console/console.h"
#include "console/keyboard.h"
#include "ground/floating_point_unit.h"
#include "ground/host.h"

namespace zembriol {

// What start-up hands to the application: the one Console and Keyboard and
// the arithmetic choice. Owned by start_program; passed down by reference.
struct Machine {
    Host& host;
    Console& console;
    Keyboard& keyboard;
    FloatingPointUnit float_unit { FloatingPointUnit::hardware };
};

}
