#pragma once

#include <cstddef>
#include <string_view>

#include "ground/source_location.h"
#include "numeric/number_field.h"

namespace zembriol {

// The two kinds of number field. Each starts at the field's first non-blank
// character and returns the value and the separator index.
NumberField parse_decimal_number(std::string_view line, std::size_t first, SourceLocation where);
NumberField parse_radix_number(std::string_view line, std::size_t ampersand, SourceLocation where);

// The nearest Single to a double, ties to even, subnormals kept with their
// sign; a double beyond the Single range raises RunTimeError 6.
Single round_double_to_single(double value, SourceLocation where);

}
