/*
 * Does decimal arithmetic on digit strings, so that values such as 0.1 are never forced into
 * binary. The helpers work on bare magnitudes, while exact_difference and exact_quotient handle
 * signs and scales around them. The percentage formulas pass a difference on to exact_quotient,
 * which is where digits are first cut off and where a result can fail to exist.
 */
#include "numeric/exact_number.h"

#include <algorithm>
#include <compare>
#include <cstdint>
#include <limits>
#include <string_view>

namespace zembriol {

namespace {

// Magnitudes are digit strings without leading zeros ("" is zero), so that
// comparing, subtracting and scaling by ten stay short loops.
std::strong_ordering compare_magnitudes(std::string_view a, std::string_view b)
{
    // Without leading zeros the longer string is the larger number, and at equal length the order
    // of the characters is the order of the values.
    if (a.size() != b.size())
        return a.size() <=> b.size();
    return a.compare(b) <=> 0;
}

void drop_leading_zeros(std::string& digits)
{
    auto const first = digits.find_first_not_of('0');
    digits.erase(0, first == std::string::npos ? digits.size() : first);
}

std::string add_magnitudes(std::string_view a, std::string_view b)
{
    std::string sum;
    int carry = 0;
    // The carry keeps the loop going past the longer operand: 99 + 1 needs a third place.
    for (std::size_t place = 0; place < std::max(a.size(), b.size()) || carry != 0; ++place) {
        int digit = carry;
        if (place < a.size())
            digit += a[a.size() - 1 - place] - '0';
        if (place < b.size())
            digit += b[b.size() - 1 - place] - '0';
        sum.push_back(static_cast<char>('0' + digit % 10));
        carry = digit / 10;
    }
    std::reverse(sum.begin(), sum.end());
    drop_leading_zeros(sum);
    return sum;
}

// a -= b for a >= b, in place.
void subtract_magnitude(std::string& a, std::string_view b)
{
    int borrow = 0;
    // Stops once b is used up and nothing is borrowed, leaving the higher digits of a untouched.
    // For 100 - 1 the borrow runs through both zeros and gives "099", trimmed to "99"; equal
    // operands leave the empty string.
    for (std::size_t place = 0; place < a.size() && (place < b.size() || borrow != 0); ++place) {
        auto& cell = a[a.size() - 1 - place];
        int digit = cell - '0' - borrow;
        if (place < b.size())
            digit -= b[b.size() - 1 - place] - '0';
        borrow = digit < 0 ? 1 : 0;
        cell = static_cast<char>('0' + digit + 10 * borrow);
    }
    drop_leading_zeros(a);
}

std::string subtract_magnitudes(std::string a, std::string_view b)
{
    subtract_magnitude(a, b);
    return a;
}

// `power` must not be negative. Zero stays empty, because appended zeros would break the rule that
// its magnitude is "".
std::string times_power_of_ten(std::string digits, std::int64_t power)
{
    if (!digits.empty())
        digits.append(static_cast<std::size_t>(power), '0');
    return digits;
}

// Gives zero a single form, without sign and with scale 0, so that the defaulted operator== finds
// all computed zeros equal.
ExactNumber with_sign(bool negative, std::string digits, std::int64_t scale)
{
    bool const zero = digits.empty();
    return { negative && !zero, std::move(digits), zero ? 0 : scale };
}

// The same for a divisor of up to 18 digits, whose remainders (times ten,
// plus a digit) fit 64 bits.
std::string divide_by_short(std::string_view dividend, std::uint64_t divisor)
{
    std::string quotient;
    quotient.reserve(dividend.size());
    std::uint64_t remainder = 0;
    for (char const digit : dividend) {
        remainder = remainder * 10 + static_cast<std::uint64_t>(digit - '0');
        // The remainder was below the divisor before this digit came in, so the division gives 0
        // to 9 and fits one character.
        quotient.push_back(static_cast<char>('0' + remainder / divisor));
        remainder %= divisor;
    }
    drop_leading_zeros(quotient);
    return quotient;
}

// With 18 digits a remainder is below 10^18, and ten times that plus a digit stays below 10^19,
// within 64 bits. A nineteenth digit could overflow.
constexpr std::size_t short_divisor_digits = 18;

// The integer quotient of two magnitudes (divisor not zero), one decimal
// digit at a time: how often the divisor, shifted to that place, goes.
std::string divide_magnitudes(std::string_view dividend, std::string_view divisor)
{
    if (divisor.size() <= short_divisor_digits) {
        std::uint64_t value = 0;
        for (char const digit : divisor)
            value = value * 10 + static_cast<std::uint64_t>(digit - '0');
        return divide_by_short(dividend, value);
    }
    std::string quotient;
    std::string remainder;
    for (char const digit : dividend) {
        remainder.push_back(digit);
        // Needed for compare_magnitudes, which goes by length: an empty remainder followed by a 0
        // must become empty again.
        drop_leading_zeros(remainder);
        char count = '0';
        // Runs at most nine times, since the remainder before this digit was smaller than the
        // divisor.
        while (compare_magnitudes(remainder, divisor) >= 0) {
            subtract_magnitude(remainder, divisor);
            ++count;
        }
        quotient.push_back(count);
    }
    drop_leading_zeros(quotient);
    return quotient;
}

constexpr std::size_t kept_digits = 16;

}

ExactNumber exact_difference(ExactNumber const& a, ExactNumber const& b)
{
    if (b.is_zero())
        return a;
    if (a.is_zero())
        return with_sign(!b.negative, b.digits, b.scale);
    // Both operands move to the smaller scale, so only zeros are appended and no digit is lost:
    // 1.5 - 0.25 becomes 150 - 25 = 125 at scale -2.
    std::int64_t const scale = std::min(a.scale, b.scale);
    auto const left = times_power_of_ten(a.digits, a.scale - scale);
    auto const right = times_power_of_ten(b.digits, b.scale - scale);
    if (a.negative != b.negative)
        return with_sign(a.negative, add_magnitudes(left, right), scale);
    if (compare_magnitudes(left, right) >= 0)
        return with_sign(a.negative, subtract_magnitudes(left, right), scale);
    // The magnitude of b is the larger here, so the operands swap and the sign turns: 3 - 5 gives
    // 2, negative.
    return with_sign(!a.negative, subtract_magnitudes(right, left), scale);
}

std::optional<DecimalDigits> exact_quotient(ExactNumber const& dividend, ExactNumber const& divisor)
{
    // Tested before the dividend, so zero over zero has no result either.
    if (divisor.is_zero())
        return std::nullopt;
    if (dividend.is_zero())
        return DecimalDigits {};
    // Enough places that the integer quotient has more than 16 digits.
    auto const shift = static_cast<std::int64_t>(kept_digits + 1 + divisor.digits.size())
        - static_cast<std::int64_t>(dividend.digits.size());
    // For 1 / 3 this is 17 places: 10^17 / 3 has 17 digits, and 17 less the 17 places gives
    // exponent 0, so 0.333... A dividend already long enough gets none.
    auto const places = std::max<std::int64_t>(shift, 0);
    auto quotient = divide_magnitudes(times_power_of_ten(dividend.digits, places), divisor.digits);
    std::int64_t const exponent = static_cast<std::int64_t>(quotient.size()) + dividend.scale - divisor.scale - places;
    if (exponent < std::numeric_limits<std::int16_t>::min() || exponent > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    quotient.resize(std::min(quotient.size(), kept_digits));
    // The first digit is not zero, so at least one digit remains.
    quotient.erase(quotient.find_last_not_of('0') + 1);
    DecimalDigits result;
    result.negative = dividend.negative != divisor.negative;
    result.digits = quotient;
    result.decimal_exponent = static_cast<std::int16_t>(exponent);
    return result;
}

std::optional<DecimalDigits> exact_tensile_strength(ExactNumber const& breaking_load, ExactNumber const& surface_area)
{
    return exact_quotient(breaking_load, surface_area);
}

namespace {

// (minuend - subtrahend) * 100 / divisor: the hundred only moves the point.
std::optional<DecimalDigits> exact_percentage(
    ExactNumber const& minuend, ExactNumber const& subtrahend, ExactNumber const& divisor)
{
    // From 2.00 to 2.50 the difference is 50 at scale -2; raised to scale 0 and divided by 2.00 it
    // gives 25. A zero difference keeps scale 0.
    auto difference = exact_difference(minuend, subtrahend);
    if (!difference.is_zero())
        difference.scale += 2;
    return exact_quotient(difference, divisor);
}

}

// A final length below the original gives a negative percentage; an original length of zero gives
// nullopt through the divisor.
std::optional<DecimalDigits> exact_elongation(ExactNumber const& original_length, ExactNumber const& final_length)
{
    return exact_percentage(final_length, original_length, original_length);
}

// The original comes first here, so a shrinking area counts as positive.
std::optional<DecimalDigits> exact_reduction(ExactNumber const& original_area, ExactNumber const& final_area)
{
    return exact_percentage(original_area, final_area, original_area);
}

}
