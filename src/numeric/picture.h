#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "ground/single.h"
#include "numeric/decimal_digits.h"

namespace zembriol {

// The characters a value takes through a numeric picture such as "####,##"
// or "##.###", without the line end. Raises
// error_code::illegal_function_call for an invalid picture.
std::string format_using(std::string_view picture, Single value);

// The same for a value given by its decimal digits (an exact result).
std::string format_using(std::string_view picture, DecimalDigits const& value);

// Writes the value through the picture at the text cursor, then ends the line.
void print_using(Console& console, std::string_view picture, Single value);

}
