#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/calculation.h"

namespace zembriol {

// Reads a value given outside the pages (an argument, a CSV field) as the
// entry statement reads a typed line: the value, or the one line that says
// why it is not a number the calculator takes ("the load '12,600' is not a
// number"). An empty value, or one longer than a typed line can be, is
// refused too.
std::optional<std::string> read_value(Quantity quantity, std::string_view text, TypedValue& value);

}
