#pragma once

// The application layer (src/app/): the main flow, the menu, the title and
// farewell screens and the calculators. It includes numeric/, program/,
// console/ and ground/; never a platform folder.

#include "app/laboratory.h"
#include "console/machine.h"

namespace zembriol {

// The program's own main flow: the title screen, then the main menu.
void run_application(Machine& machine, Laboratory const& lab = {});

// The menu loop: draw, prompt, dispatch, end test.
void run_main_menu(Machine& machine, Laboratory const& lab);

}
