#pragma once

#include <string>

#include "console/machine.h"
#include "ground/failing_step.h"

namespace zembriol {

// The step that finds redirected input ended while a line is typed.
inline constexpr FailingStep input_past_end_step { "entry statement: end of input" };

// Reads one line typed at the text cursor, echoed and edited on the page;
// returns it when Enter is pressed. A break ends the program.
std::string edit_line(Machine& machine);

}
