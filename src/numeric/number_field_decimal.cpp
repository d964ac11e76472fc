#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ground/run_time_error.h"
#include "numeric/field_blanks.h"
#include "numeric/number_field_parts.h"

namespace zembriol {

namespace {

constexpr std::size_t significant_digit_limit = 18;
constexpr std::int32_t exponent_limit = 32767;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_exponent_letter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

// A decimal number as typed: its significant digits (the first 18 of them)
// and the power of ten they are scaled by, with what the type suffixes ask.
struct DecimalNumber {
    bool negative { false };
    std::string digits;  // significant digits kept, no leading zero
    std::int64_t scale { 0 };  // power of ten of the last kept digit
    bool any_digit { false };  // a digit was typed, zeros included
    bool has_point { false };
    bool has_exponent_letter { false };
    ExactNumber exact;  // every significant digit, and the power of ten of the last
};

// Reads a decimal number from `first`, blanks anywhere inside it ignored.
// Returns the index of the first non-blank character after the number.
class DecimalScanner {
public:
    DecimalScanner(std::string_view line, std::size_t first)
        : m_line(line)
        , m_index(first)
    {
    }

    std::size_t scan(DecimalNumber& number)
    {
        if (peek() == '+' || peek() == '-')
            number.negative = take() == '-';
        scan_mantissa(number);
        if (is_exponent_letter(peek())) {
            take();
            number.has_exponent_letter = true;
            auto const exponent = scan_exponent();
            number.scale += exponent;
            number.exact.scale += exponent;
        }
        return next_non_blank();
    }

private:
    std::size_t next_non_blank()
    {
        m_index = skip_field_blanks(m_line, m_index);
        return m_index;
    }

    char peek()
    {
        std::size_t const index = next_non_blank();
        return index < m_line.size() ? m_line[index] : '\0';
    }

    char take() { return m_line[m_index++]; }

    void scan_mantissa(DecimalNumber& number)
    {
        for (;;) {
            char const c = peek();
            if (c == '.' && !number.has_point) {
                take();
                number.has_point = true;
            } else if (is_digit(c)) {
                take();
                add_digit(number, c);
            } else {
                return;
            }
        }
    }

    // Leading zeros only move the point; digits past the eighteenth are
    // dropped, those before the point still counting for the magnitude.
    static void add_digit(DecimalNumber& number, char digit)
    {
        number.any_digit = true;
        bool const leading_zero = number.digits.empty() && digit == '0';
        if (!leading_zero)
            number.exact.digits.push_back(digit);
        if (number.has_point)
            --number.exact.scale;
        if (!leading_zero && number.digits.size() >= significant_digit_limit) {
            if (!number.has_point)
                ++number.scale;
            return;
        }
        if (!leading_zero)
            number.digits.push_back(digit);
        if (number.has_point)
            --number.scale;
    }

    // The exponent after its letter: an optional sign and digits, no digit
    // meaning 0, a magnitude beyond 32767 counting as 32767.
    std::int32_t scan_exponent()
    {
        bool negative = false;
        if (peek() == '+' || peek() == '-')
            negative = take() == '-';
        std::int32_t magnitude = 0;
        while (is_digit(peek()))
            magnitude = std::min(magnitude * 10 + (take() - '0'), exponent_limit);
        return negative ? -magnitude : magnitude;
    }

    std::string_view m_line;
    std::size_t m_index;
};

// The nearest double to the number; beyond the double range, Overflow.
double nearest_double(DecimalNumber const& number, FailingStep where)
{
    std::string text = number.negative ? "-" : "";
    text += number.digits;
    text += 'e';
    text += std::to_string(number.scale);
    double const value = std::strtod(text.c_str(), nullptr);
    if (std::isinf(value))
        throw RunTimeError(error_code::overflow, where);
    return value;
}

// The integer suffixes need a whole number typed without point or exponent,
// inside their range.
void check_integer_suffix(DecimalNumber const& number, double value, double low, double high, FailingStep where)
{
    bool const fits
        = number.any_digit && !number.has_point && !number.has_exponent_letter && value >= low && value <= high;
    if (!fits)
        throw RunTimeError(error_code::type_mismatch, where);
}

// Applies the type suffix at `index`, if there is one, and returns the index
// after it.
std::size_t apply_suffix(
    std::string_view line, std::size_t index, DecimalNumber const& number, double value, FailingStep where)
{
    auto const suffix = type_suffix_at(line, index);
    if (suffix == TypeSuffix::integer)
        check_integer_suffix(number, value, -32768.0, 32767.0, where);
    if (suffix == TypeSuffix::long_integer)
        check_integer_suffix(number, value, -2147483648.0, 2147483647.0, where);
    return after_suffix(index, suffix);
}

}

NumberField parse_decimal_number(std::string_view line, std::size_t first, FailingStep where)
{
    DecimalNumber number;
    std::size_t const end = DecimalScanner(line, first).scan(number);
    // A number with no significant digit is +0, whatever its sign.
    double const value = number.digits.empty() ? 0.0 : nearest_double(number, where);
    Single const single = round_double_to_single(value, where);
    std::size_t const after_suffix = apply_suffix(line, end, number, value, where);
    auto exact = std::move(number.exact);
    exact.negative = number.negative && !exact.is_zero();
    if (exact.is_zero())
        exact.scale = 0;
    return { single, skip_field_blanks(line, after_suffix), std::move(exact) };
}

}
