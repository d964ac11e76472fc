#pragma once

#include <string>

#include "console/machine.h"
#include "ground/failing_step.h"

namespace zembriol {

// The step that finds redirected input ended while a line is typed.
inline constexpr FailingStep input_past_end_step { "entry statement: end of input" };

// Reads one line typed at the text cursor, echoed and edited on the page;
// returns it when Enter is pressed. The keys come from the keyboard, or one
// byte a key from redirected standard input; each is fed to a LineEditor.
// A break ends the program; the end of redirected input is an error.
std::string edit_line(Machine& machine);

}
