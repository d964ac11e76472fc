#pragma once

#include <limits>

namespace zembriol {

// Every numeric variable of the Application.
using Single = float;
static_assert(std::numeric_limits<Single>::is_iec559 && sizeof(Single) == 4, "Single is IEEE 754 binary32");

}
