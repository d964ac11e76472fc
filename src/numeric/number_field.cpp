#include "numeric/number_field.h"

#include <algorithm>
#include <cmath>

#include "numeric/field_blanks.h"
#include "numeric/number_field_parts.h"
#include "ground/run_time_error.h"

namespace zembriol {

NumberField parse_number_field(std::string_view line, std::size_t start, FailingStep where)
{
    std::size_t const first = skip_field_blanks(line, std::min(start, line.size()));
    if (first < line.size() && line[first] == '&')
        return parse_radix_number(line, first, where);
    return parse_decimal_number(line, first, where);
}

Single round_double_to_single(double value, FailingStep where)
{
    if (!(std::fabs(value) < single_overflow_threshold))
        throw RunTimeError(error_code::overflow, where);
    return static_cast<Single>(value);
}

}
