#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "numeric/decimal_digits.h"

namespace zembriol {

// A numeric picture: a run of '#' with ',' among them, optionally a '.'
// followed by '#'. Every '#' and ',' before the point is one position.
struct NumberPicture {
    std::uint8_t integer_positions { 0 };
    bool has_point { false };
    std::uint8_t decimal_places { 0 };
    bool group_thousands { false };

    // The characters the field takes when the value fits.
    int normal_width() const { return integer_positions + (has_point ? 1 + decimal_places : 0); }
    bool operator==(NumberPicture const&) const = default;
};

inline constexpr int max_picture_positions = 24;

// Raises error_code::illegal_function_call for an empty picture, one with
// no field, a field of more than 24 positions, or text that is not such a
// field (anything around it, fewer than two positions before the point).
NumberPicture parse_picture(std::string_view picture);

// The characters of the field for an expanded value: the fixed form, or
// '%' and the number in full when it is one to four characters too wide,
// or '%' and an exponent form from five on.
std::string lay_out_field(NumberPicture const& picture, DecimalDigits const& value);

}
