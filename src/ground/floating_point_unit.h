#pragma once

#include <limits>

namespace zembriol {

// How arithmetic is carried out, chosen once at start-up: the hardware's
// extended format where it has one, or the software implementation of it
// (always under NO87).
enum class FloatingPointUnit { hardware, emulation };

// Whether long double is the x87 extended format (64-bit significand,
// 15-bit exponent, subnormals), so that the hardware can run the formulas
// itself.
inline constexpr bool long_double_is_extended = std::numeric_limits<long double>::digits == 64
    && std::numeric_limits<long double>::max_exponent == 16384
    && std::numeric_limits<long double>::has_denorm == std::denorm_present;

}
