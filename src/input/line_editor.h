#pragma once

#include <string>

#include "console/machine.h"

namespace zembriol {

// Reads one line typed at the text cursor, echoed and edited on the page;
// returns it when Enter is pressed. A break ends the program.
std::string edit_line(Machine& machine);

}
