#pragma once

#include <cstddef>
#include <string_view>

#include "ground/failing_step.h"
#include "numeric/number_field.h"

namespace zembriol {

// The two kinds of number field. Each starts at the field's first non-blank
// character and returns the value and the separator index.
NumberField parse_decimal_number(std::string_view line, std::size_t first, FailingStep where);
NumberField parse_radix_number(std::string_view line, std::size_t ampersand, FailingStep where);

// The type suffix a number may end in: ! and # (single, double) change
// nothing here, % asks for a 16-bit integer, & for a 32-bit one.
enum class TypeSuffix { none, floating, integer, long_integer };

// The type suffix at `index` of the line; none at its end.
TypeSuffix type_suffix_at(std::string_view line, std::size_t index);

// The index after that suffix.
inline std::size_t after_suffix(std::size_t index, TypeSuffix suffix)
{
    return suffix == TypeSuffix::none ? index : index + 1;
}

// The nearest Single to a double, ties to even, subnormals kept with their
// sign; a double beyond the Single range raises error_code::overflow.
Single round_double_to_single(double value, FailingStep where);

}
