#pragma once

#include "console/machine.h"
#include "ground/host.h"

namespace zembriol {

// Whether the system's version is at least major.minor.
bool version_at_least(SystemVersion version, int major, int minor);

// The arithmetic of the run: the software form whenever the environment
// holds NO87 (its value, after leading blanks, when not empty, is echoed to
// standard output with a line end), else the hardware extended format where
// long double is it.
FloatingPointUnit choose_floating_point_unit(Host& host);

// "Requires DOS 2.10 or later" on a line of its own, straight to standard
// output: the display found at start-up is left as it is.
void report_old_system(Host& host);

}
