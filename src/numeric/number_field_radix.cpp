#include <cstdint>
#include <optional>
#include <string>

#include "ground/run_time_error.h"
#include "numeric/field_blanks.h"
#include "numeric/number_field_parts.h"

namespace zembriol {

namespace {

// The value of `c` as a digit of `radix` (8 or 16), if it is one.
std::optional<std::uint32_t> radix_digit(char c, std::uint32_t radix)
{
    std::uint32_t value;
    if (c >= '0' && c <= '9')
        value = static_cast<std::uint32_t>(c - '0');
    else if (c >= 'A' && c <= 'F')
        value = static_cast<std::uint32_t>(c - 'A' + 10);
    else if (c >= 'a' && c <= 'f')
        value = static_cast<std::uint32_t>(c - 'a' + 10);
    else
        return std::nullopt;
    if (value >= radix)
        return std::nullopt;
    return value;
}

// A 32-bit two's-complement value in 0..65535 is read as a 16-bit one.
std::int32_t sixteen_bit_reading(std::int32_t value)
{
    if (value >= 0 && value <= 0xFFFF)
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    return value;
}

// The type suffix directly after the digits, if there is one: the index
// after it, and the value it gives.
std::size_t apply_radix_suffix(
    std::string_view line, std::size_t index, std::int32_t thirty_two_bit, std::int32_t& value, FailingStep where)
{
    auto const suffix = type_suffix_at(line, index);
    if (suffix == TypeSuffix::integer && (value < -32768 || value > 32767))
        throw RunTimeError(error_code::type_mismatch, where);
    if (suffix == TypeSuffix::long_integer)
        value = thirty_two_bit;
    return after_suffix(index, suffix);
}

}

// "&H" hexadecimal, "&O" octal, "&" octal from the next character: an
// optional sign, then the digits with no blank inside, kept modulo 2^32.
NumberField parse_radix_number(std::string_view line, std::size_t ampersand, FailingStep where)
{
    std::size_t index = ampersand + 1;
    std::uint32_t radix = 8;
    if (index < line.size() && (line[index] == 'H' || line[index] == 'h')) {
        radix = 16;
        ++index;
    } else if (index < line.size() && (line[index] == 'O' || line[index] == 'o')) {
        ++index;
    }
    bool negative = false;
    if (index < line.size() && (line[index] == '+' || line[index] == '-'))
        negative = line[index++] == '-';

    std::uint32_t bits = 0;
    for (; index < line.size(); ++index) {
        auto const digit = radix_digit(line[index], radix);
        if (!digit)
            break;
        bits = bits * radix + *digit;
    }
    if (negative)
        bits = 0u - bits;
    auto const thirty_two_bit = static_cast<std::int32_t>(bits);
    std::int32_t value = sixteen_bit_reading(thirty_two_bit);
    index = apply_radix_suffix(line, index, thirty_two_bit, value, where);
    ExactNumber exact;
    exact.negative = value < 0;
    if (value != 0)
        exact.digits = std::to_string(value < 0 ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value));
    return { round_double_to_single(static_cast<double>(value), where), skip_field_blanks(line, index),
        std::move(exact) };
}

}
