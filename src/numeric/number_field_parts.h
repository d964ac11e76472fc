#pragma once

#include <cstddef>
#include <string_view>

#include "numeric/number_field.h"
#include "ground/failing_step.h"

namespace zembriol {

// The two kinds of number field. Each starts at the field's first non-blank
// character and returns the value and the separator index.
NumberField parse_decimal_number(std::string_view line, std::size_t first, FailingStep where);
NumberField parse_radix_number(std::string_view line, std::size_t ampersand, FailingStep where);

// The nearest Single to a double, ties to even, subnormals kept with their
// sign; a double beyond the Single range raises RunTimeError 6.
Single round_double_to_single(double value, FailingStep where);

}
