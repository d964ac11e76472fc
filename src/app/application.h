#pragma once

#include "console/console.h"
#include "console/keyboard.h"

namespace zembriol {

// The program's own main flow: the title screen, then the main menu.
void run_application(Console& console, Keyboard& keyboard);

}
