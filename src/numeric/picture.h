#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "ground/single.h"

namespace zembriol {

// The characters a value takes through a numeric picture such as "####,##"
// or "##.###", without the line end. Raises
// error_code::illegal_function_call for an invalid picture.
std::string format_using(std::string_view picture, Single value);

// Writes the value through the picture at the text cursor, then ends the line.
void print_using(Console& console, std::string_view picture, Single value);

}
