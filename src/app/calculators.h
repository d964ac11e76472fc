#pragma once

#include "app/laboratory.h"
#include "console/machine.h"

namespace zembriol {

// The three calculators of the main menu; each returns after a key. The
// laboratory's settings choose the units and the log of the results.
void compute_tensile_strength(Machine& machine, Laboratory const& lab);
void compute_elongation(Machine& machine, Laboratory const& lab);
void compute_reduction(Machine& machine, Laboratory const& lab);

}
