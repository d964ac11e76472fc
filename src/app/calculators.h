#pragma once

#include "console/machine.h"

namespace zembriol {

// The three calculators of the main menu; each returns after a key.
void compute_tensile_strength(Machine& machine);
void compute_elongation(Machine& machine);
void compute_reduction(Machine& machine);

}
