#include "numeric/number_picture.h"

#include <cstdlib>
#include <string>

namespace zembriol {

namespace {

// The digit of 0.d1d2...dn at a 0-based index, '0' past either end.
char digit_at(DecimalDigits const& value, int index)
{
    if (index < 0 || index >= static_cast<int>(value.digits.size()))
        return '0';
    return value.digits[static_cast<std::size_t>(index)];
}

// What the part before the point needs, for a value already rounded to the field.
struct IntegerPart {
    int digits { 0 };  // I: zero and values below one have none
    int commas { 0 };  // G
    int sign { 0 };  // S
    int width() const { return digits + commas + sign; }
};

IntegerPart integer_part(NumberPicture const& picture, DecimalDigits const& value)
{
    IntegerPart part;
    part.digits = value.decimal_exponent > 0 && !value.is_zero() ? value.decimal_exponent : 0;
    part.commas = picture.group_thousands && part.digits > 0 ? (part.digits - 1) / 3 : 0;
    part.sign = value.negative ? 1 : 0;
    return part;
}

// `available` characters before the point, right-aligned, then the point and
// the decimal places.
std::string fixed_form(NumberPicture const& picture, DecimalDigits const& value, int available)
{
    auto const part = integer_part(picture, value);
    bool const leading_zero = part.digits == 0 && part.width() < available;
    std::string field(static_cast<std::size_t>(available - part.width() - (leading_zero ? 1 : 0)), ' ');
    if (value.negative)
        field += '-';
    if (leading_zero)
        field += '0';
    for (int index = 0; index < part.digits; ++index) {
        if (picture.group_thousands && index > 0 && (part.digits - index) % 3 == 0)
            field += ',';
        field += digit_at(value, index);
    }
    if (picture.has_point) {
        field += '.';
        for (int place = 1; place <= picture.decimal_places; ++place)
            field += digit_at(value, value.decimal_exponent + place - 1);
    }
    return field;
}

// The sign position, P - 1 mantissa digits, the decimal places, then E and a
// signed two-digit exponent; built from the value's own digits.
std::string exponent_form(NumberPicture const& picture, DecimalDigits const& value)
{
    int const mantissa_digits = picture.integer_positions - 1;
    auto const rounded = rounded_to(value, mantissa_digits + picture.decimal_places);
    std::string field(1, rounded.negative ? '-' : ' ');
    for (int index = 0; index < mantissa_digits; ++index)
        field += digit_at(rounded, index);
    if (picture.has_point) {
        field += '.';
        for (int place = 0; place < picture.decimal_places; ++place)
            field += digit_at(rounded, mantissa_digits + place);
    }
    int const exponent = rounded.decimal_exponent - mantissa_digits;
    auto const magnitude = std::to_string(std::abs(exponent));
    field += 'E';
    field += exponent < 0 ? '-' : '+';
    if (magnitude.size() < 2)
        field += '0';
    field += magnitude;
    return field;
}

}

std::string lay_out_field(NumberPicture const& picture, DecimalDigits const& value)
{
    // Rounded to the last shown place first: rounding can widen the integer part.
    auto const fixed = rounded_to(value, value.decimal_exponent + picture.decimal_places);
    int const needed = integer_part(picture, fixed).width();
    int const excess = needed - picture.integer_positions;
    if (excess <= 0)
        return fixed_form(picture, fixed, picture.integer_positions);
    if (excess <= 4)
        return '%' + fixed_form(picture, fixed, needed);
    return '%' + exponent_form(picture, value);
}

}
