#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "ground/utf8.h"

namespace zembriol {

// The code page 437 code of a typed character: a printable one only, so a
// typed symbol never becomes a control code (U+2665 is not Ctrl+C).
std::optional<std::uint8_t> typed_cp437(char32_t character);

}
