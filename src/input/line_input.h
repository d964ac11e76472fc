#pragma once

#include <string>

#include "console/machine.h"

namespace zembriol {

// Reads one line typed at the text cursor, echoed and edited on the page;
// returns it when Enter is pressed. The keys come from the keyboard, or one
// byte a key from redirected standard input; each is fed to a LineEditor.
// A break ends the program; the end of redirected input is an error.
std::string edit_line(Machine& machine);

}
