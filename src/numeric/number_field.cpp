/*
 * Picks the parser for a number field by its first non-blank character, and holds the suffix and
 * rounding helpers both parsers use.
 */
#include "numeric/number_field.h"

#include <algorithm>
#include <cmath>

#include "ground/run_time_error.h"
#include "numeric/field_blanks.h"
#include "numeric/number_field_parts.h"

namespace zembriol {

NumberField parse_number_field(std::string_view line, std::size_t start, FailingStep where)
{
    // The clamp keeps the index within the line; a field with nothing left goes to the decimal
    // parser.
    std::size_t const first = skip_field_blanks(line, std::min(start, line.size()));
    if (first < line.size() && line[first] == '&')
        return parse_radix_number(line, first, where);
    return parse_decimal_number(line, first, where);
}

TypeSuffix type_suffix_at(std::string_view line, std::size_t index)
{
    if (index >= line.size())
        return TypeSuffix::none;
    switch (line[index]) {
    case '!':
    case '#':
        return TypeSuffix::floating;
    case '%':
        return TypeSuffix::integer;
    case '&':
        return TypeSuffix::long_integer;
    default:
        return TypeSuffix::none;
    }
}

Single round_double_to_single(double value, FailingStep where)
{
    // Negated so that a NaN, which fails every comparison, raises overflow like a value at the
    // threshold.
    if (!(std::fabs(value) < single_overflow_threshold))
        throw RunTimeError(error_code::overflow, where);
    return static_cast<Single>(value);
}

}
