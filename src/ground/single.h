#pragma once

#include <limits>

namespace zembriol {

// Every numeric variable of the Application.
using Single = float;
static_assert(std::numeric_limits<Single>::is_iec559 && sizeof(Single) == 4, "Single is IEEE 754 binary32");

// Half-way between the largest Single and the next power of two: from here
// on, rounding to 24 bits gives an infinity (the tie goes to the even
// significand, which is the infinity's). Exact in double and wider.
inline constexpr double single_overflow_threshold = 0x1.ffffffp127;

}
