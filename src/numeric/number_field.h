#pragma once

// The numeric layer (src/numeric/): the number and text fields, the
// picture formatter and the single-precision arithmetic with its
// extended-format unit. It includes console/ and ground/ only.

#include <cstddef>
#include <string_view>

#include "ground/failing_step.h"
#include "ground/single.h"
#include "numeric/exact_number.h"

namespace zembriol {

// A number field converted from a typed line: its value and the index of
// the separator after it (the next non-blank character, or the end of the
// line), and the number exactly as it was read, every digit kept. Raises
// error_code::overflow or error_code::type_mismatch.
struct NumberField {
    Single value { 0 };
    std::size_t separator { 0 };
    ExactNumber exact;
};
inline constexpr FailingStep number_field_step { "entry statement: number field" };
NumberField parse_number_field(std::string_view line, std::size_t start, FailingStep where = number_field_step);

}
