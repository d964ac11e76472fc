#pragma once

#include "app/laboratory.h"
#include "console/machine.h"

namespace zembriol {

// The program's own main flow: the title screen, then the main menu.
void run_application(Machine& machine);
void run_application(Machine& machine, Laboratory const& lab);

// The menu loop: draw, prompt, dispatch, end test.
void run_main_menu(Machine& machine, Laboratory const& lab = {});

}
