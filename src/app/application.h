#pragma once

#include "console/machine.h"

namespace zembriol {

// The program's own main flow: the title screen, then the main menu.
void run_application(Machine& machine);

// The menu loop: draw, prompt, dispatch, end test.
void run_main_menu(Machine& machine);

}
