#include "numeric/picture.h"

#include <string>

#include "numeric/decimal_digits.h"
#include "numeric/number_picture.h"

namespace zembriol {

std::string format_using(std::string_view picture, DecimalDigits const& value)
{
    // The picture is copied first: nothing below refers to the caller's text.
    std::string const picture_copy { picture };
    auto const parsed = parse_picture(picture_copy);
    return lay_out_field(parsed, value);
}

std::string format_using(std::string_view picture, Single value)
{
    // The picture is read before the value: a bad picture is the fault reported.
    std::string const picture_copy { picture };
    auto const parsed = parse_picture(picture_copy);
    return lay_out_field(parsed, to_decimal_digits(value));
}

void print_using(Console& console, std::string_view picture, Single value)
{
    // The whole field is known before anything is written: a refused picture
    // or value leaves the page untouched. No ensure_fits: a field that runs
    // past the last column wraps as write_char does.
    auto const field = format_using(picture, value);
    console.write_text(field);
    console.end_line();
}

}
