// Arbitrary picture bytes and a Single bit pattern through format_using: the
// result is a clean error_code::illegal_function_call (refused picture) or
// error_code::overflow (NaN, infinity), or a field of a width the rules
// allow that reads back as the value.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_checks.h"
#include "ground/run_time_error.h"
#include "numeric/picture.h"

namespace {

using zembriol::fuzzing::require;

using zembriol::Single;

// The picture's shape, judged independently of the parser: '#', ',' and at
// most one '.', starting with '#', no ',' after the point, at least two
// positions before it, at most 24 in all.
struct Shape {
    bool valid { false };
    int before_point { 0 };
    int decimal_places { 0 };
    bool has_point { false };
};

Shape shape_of(std::string_view picture)
{
    Shape shape;
    auto const point = picture.find('.');
    shape.has_point = point != std::string_view::npos;
    auto const integer_part = picture.substr(0, point);
    auto const decimal_part = shape.has_point ? picture.substr(point + 1) : std::string_view {};
    shape.before_point = static_cast<int>(integer_part.size());
    shape.decimal_places = static_cast<int>(decimal_part.size());
    shape.valid = !picture.empty() && picture.front() == '#' && picture.size() <= 24 && shape.before_point >= 2
        && integer_part.find_first_not_of("#,") == std::string_view::npos
        && decimal_part.find_first_not_of('#') == std::string_view::npos;
    return shape;
}

// The field's number with blanks and commas taken out, read as a long double.
long double read_number(std::string_view text)
{
    std::string plain;
    for (char c : text) {
        if (c != ' ' && c != ',')
            plain += c;
    }
    char* end = nullptr;
    long double number = std::strtold(plain.c_str(), &end);
    require(end == plain.c_str() + plain.size() && !plain.empty());
    return number;
}

// Within half a unit of the last shown place, allowing for the rounding to
// sixteen digits that comes first.
void require_close(long double shown, Single value, long double unit)
{
    long double const exact = value;
    require(std::fabs(shown - exact) <= unit / 2 * (1 + 1e-12L) + std::fabs(exact) * 1e-15L);
}

// Blanks, an optional '-', digits and commas, then the point and the places.
void require_fixed_characters(std::string_view field, Shape const& shape)
{
    auto const point = field.find('.');
    require(shape.has_point == (point != std::string_view::npos));
    auto const integer_part = field.substr(0, point);
    auto const number_start = integer_part.find_first_not_of(' ');
    require(number_start != std::string_view::npos);
    auto digits = integer_part.substr(number_start);
    if (digits.front() == '-')
        digits.remove_prefix(1);
    require(
        !digits.empty() && digits.front() != ',' && digits.find_first_not_of("0123456789,") == std::string_view::npos);
    if (shape.has_point) {
        auto const places = field.substr(point + 1);
        require(static_cast<int>(places.size()) == shape.decimal_places);
        require(places.find_first_not_of("0123456789") == std::string_view::npos);
    }
}

void check_field(std::string const& field, Shape const& shape, Single value)
{
    int const normal_width = shape.before_point + (shape.has_point ? 1 + shape.decimal_places : 0);
    int const width = static_cast<int>(field.size());
    long double const unit = std::pow(10.0L, -shape.decimal_places);

    if (field.front() != '%') {
        require(width == normal_width);
        require_fixed_characters(field, shape);
        require_close(read_number(field), value, unit);
        return;
    }

    auto const body = std::string_view { field }.substr(1);
    auto const exponent_mark = body.find('E');
    if (exponent_mark == std::string_view::npos) {
        // One to four characters too many: the number in full, no fill.
        require(width >= normal_width + 2 && width <= normal_width + 5);
        require(body.front() != ' ');
        require_fixed_characters(body, shape);
        require_close(read_number(body), value, unit);
        return;
    }

    // Exponent form: the sign position, P - 1 digits, the places, E+nn.
    require(width == normal_width + 5);
    require(body.front() == ' ' || body.front() == '-');
    require(static_cast<int>(exponent_mark) == normal_width);
    auto const exponent = body.substr(exponent_mark + 1);
    require(exponent.size() == 3 && (exponent[0] == '+' || exponent[0] == '-'));
    require(exponent.find_first_not_of("0123456789", 1) == std::string_view::npos);
    auto const mantissa = body.substr(1, exponent_mark - 1);
    require(mantissa.front() >= '1' && mantissa.front() <= '9');
    require(mantissa.find(',') == std::string_view::npos);
    int const power = std::atoi(std::string(exponent).c_str());
    require_close(read_number(body), value, unit * std::pow(10.0L, power));
}

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, data, size < 4 ? size : 4);
    auto const value = std::bit_cast<Single>(bits);
    std::string_view picture;
    if (size > 4)
        picture = { reinterpret_cast<char const*>(data) + 4, size - 4 };

    auto const shape = shape_of(picture);
    try {
        auto const field = zembriol::format_using(picture, value);
        require(shape.valid && std::isfinite(value));
        check_field(field, shape, value);
    } catch (zembriol::RunTimeError const& error) {
        if (!shape.valid)
            require(error.code() == zembriol::error_code::illegal_function_call);
        else
            require(!std::isfinite(value) && error.code() == zembriol::error_code::overflow);
    }
    return 0;
}
