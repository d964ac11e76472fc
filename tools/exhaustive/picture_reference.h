#pragma once

#include <cstdint>
#include <string>

namespace zembriol::exhaustive {

// A numeric picture described by hand, as its layout rules see it.
struct PictureShape {
    int integer_positions { 0 };
    bool has_point { false };
    int decimal_places { 0 };
    bool group_thousands { false };
};

// The characters the rules give for the Single with these bits (finite),
// worked out apart from the formatter: the exact decimal expansion of the
// binary value by long multiplication of its fraction, then the rounding
// and the layout from their description.
std::string reference_field(PictureShape const& shape, std::uint32_t bits);

}
