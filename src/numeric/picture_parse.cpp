/*
 * Checks a picture in one scan from left to right, positions before the point and then places
 * after it, and returns the counts as a NumberPicture. Each kind of malformed text ends in the
 * same illegal_function_call error.
 */
#include "numeric/number_picture.h"

#include <cstddef>

#include "ground/run_time_error.h"

namespace zembriol {

namespace {

[[noreturn]] void refuse_picture()
{
    throw RunTimeError(error_code::illegal_function_call, FailingStep("picture: parse"));
}

}

NumberPicture parse_picture(std::string_view picture)
{
    // A leading ',' has to be refused here, since the loop below would count it as a position.
    if (picture.empty() || picture.front() != '#')
        refuse_picture();

    // Counted in size_t: a long picture must be refused, not wrap around.
    std::size_t position = 0;
    std::size_t integer_positions = 0;
    bool group_thousands = false;
    for (; position < picture.size() && (picture[position] == '#' || picture[position] == ','); ++position) {
        ++integer_positions;
        group_thousands = group_thousands || picture[position] == ',';
    }

    bool has_point = false;
    std::size_t decimal_places = 0;
    if (position < picture.size() && picture[position] == '.') {
        has_point = true;
        for (++position; position < picture.size() && picture[position] == '#'; ++position)
            ++decimal_places;
    }

    if (position != picture.size() || integer_positions < 2)
        refuse_picture();
    // The point counts towards the limit: "####,##.##" takes 7 + 1 + 2 = 10. Staying within 24
    // also makes the uint8_t casts below lossless.
    if (integer_positions + (has_point ? 1 + decimal_places : 0) > max_picture_positions)
        refuse_picture();

    return NumberPicture {
        static_cast<std::uint8_t>(integer_positions),
        has_point,
        static_cast<std::uint8_t>(decimal_places),
        group_thousands,
    };
}

}
