/*
 * Works out the text a numeric picture gives for a Single with integer and string arithmetic
 * alone, so no floating-point rounding enters. reference_field turns the bits into a Decimal of 16
 * digits, rounds that to the picture's places, counts the columns needed, and picks the plain, the
 * '%' or the exponent layout. A Decimal holds the magnitude only; the sign travels beside it as a
 * flag. No state outlives a call, so picture_check can call this from several threads.
 */
#include "picture_reference.h"

#include <string>

namespace zembriol::exhaustive {

namespace {

// 128-bit integers hold every Single times a power of two exactly.
__extension__ typedef unsigned __int128 u128;

// A binary fraction F / 2^k with k up to 149, held in three 64-bit words.
struct Fraction {
    // Least significant word first. Between digits the value stays below 2^k, so ten times it is
    // below 2^153 and never carries out of the top word.
    std::uint64_t word[3] {};

    bool is_zero() const { return (word[0] | word[1] | word[2]) == 0; }

    void times_ten()
    {
        std::uint64_t carry = 0;
        for (auto& w : word) {
            u128 const product = static_cast<u128>(w) * 10 + carry;
            w = static_cast<std::uint64_t>(product);
            carry = static_cast<std::uint64_t>(product >> 64);
        }
    }

    // The bits from k up (below 16 here: a decimal digit), taken away.
    unsigned take_integer_part(int k)
    {
        unsigned digit = 0;
        // The four bits can straddle two words (k = 62 reads bits 65 to 62), so each finds its own
        // word. Clearing them leaves a pure fraction for the next times_ten.
        for (int bit = k + 3; bit >= k; --bit) {
            auto& w = word[bit / 64];
            std::uint64_t const mask = std::uint64_t { 1 } << (bit % 64);
            digit = digit * 2 + ((w & mask) ? 1 : 0);
            w &= ~mask;
        }
        return digit;
    }
};

std::string decimal_of(u128 n)
{
    std::string text;
    do {
        text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(n % 10)));
        n /= 10;
    } while (n != 0);
    return text;
}

// A decimal value 0.s1s2... times 10^exponent; s is "0" for zero.
struct Decimal {
    std::string significant { "0" };
    int exponent { 0 };

    bool is_zero() const { return significant == "0"; }
};

// The first 17 significant digits of the exact value (zeros after its end)
// and its decimal exponent.
Decimal first_seventeen_digits(std::uint32_t significand, int binary_exponent)
{
    Decimal value;
    if (binary_exponent >= 0) {
        // The largest finite exponent is 104, and 24 significand bits shifted by 104 just fill the
        // 128 bits. The exponent is the full digit count, taken before the cut to 17.
        value.significant = decimal_of(static_cast<u128>(significand) << binary_exponent);
        value.exponent = static_cast<int>(value.significant.size());
    } else {
        int const k = -binary_exponent;
        // A 32-bit shift by 32 or more is undefined, hence the guard; from k = 24 up the whole
        // part is zero anyway.
        std::uint32_t const whole = k < 32 ? significand >> k : 0;
        Fraction fraction;
        std::uint64_t const below = k < 32 ? significand & ((std::uint32_t { 1 } << k) - 1) : significand;
        fraction.word[0] = below;
        value.significant = whole ? decimal_of(whole) : "";
        value.exponent = static_cast<int>(value.significant.size());
        while (value.significant.size() < 17 && !fraction.is_zero()) {
            fraction.times_ten();
            unsigned const digit = fraction.take_integer_part(k);
            // Zeros ahead of the first significant digit move the exponent instead of using up one
            // of the 17: 0.05 gives "5" with exponent -1.
            if (value.significant.empty() && digit == 0)
                --value.exponent;
            else
                value.significant += static_cast<char>('0' + digit);
        }
    }
    value.significant.resize(17, '0');
    return value;
}

void drop_trailing_zeros(Decimal& value)
{
    while (value.significant.size() > 1 && value.significant.back() == '0')
        value.significant.pop_back();
    if (value.significant == "0")
        value.exponent = 0;
}

// Keeps `keep` significant digits; the first dropped one decides, 5 and up
// adding a unit to the last kept place.
Decimal keep_digits(Decimal value, int keep)
{
    int const count = static_cast<int>(value.significant.size());
    if (value.is_zero() || keep >= count)
        return value;
    // The first dropped place lies above the leading digit and so holds 0: the result is zero.
    // With keep == 0 the leading digit itself decides, so 0.5 can still become 1.
    if (keep < 0)
        return {};
    bool const up = value.significant[static_cast<std::size_t>(keep)] >= '5';
    std::string kept = value.significant.substr(0, static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
            kept[static_cast<std::size_t>(i--)] = '0';
        // The carry ran past the front, or nothing was kept: 9.996 to three digits goes "999",
        // "000", "1000", and the exponent rises from 1 to 2, giving 10.00.
        if (i < 0) {
            kept.insert(kept.begin(), '1');
            ++value.exponent;
        } else {
            ++kept[static_cast<std::size_t>(i)];
        }
    }
    value.significant = kept.empty() ? "0" : kept;
    if (kept.empty())
        value.exponent = 0;
    drop_trailing_zeros(value);
    return value;
}

// The expansion the rules start from: 16 digits, a half rounding up.
Decimal sixteen_digits(std::uint32_t bits)
{
    int const biased = static_cast<int>((bits >> 23) & 0xFF);
    std::uint32_t significand = bits & 0x7FFFFF;
    if (biased == 0 && significand == 0)
        return {};
    if (biased != 0)
        significand |= 0x800000;
    // The significand counts as an integer, so the exponent is the biased one less 127 + 23.
    // Subnormals use 1 in place of 0 and have no implicit top bit.
    Decimal value = keep_digits(first_seventeen_digits(significand, (biased == 0 ? 1 : biased) - 150), 16);
    drop_trailing_zeros(value);
    return value;
}

// The digit of the value in the place 10^(exponent - 1 - index).
char digit_at(Decimal const& value, int index)
{
    return index >= 0 && index < static_cast<int>(value.significant.size())
        ? value.significant[static_cast<std::size_t>(index)]
        : '0';
}

std::string integer_digits(Decimal const& value, int count, bool group)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        // A comma goes wherever a multiple of three digits remains: 1234567 gets them before i = 1
        // and i = 4.
        if (group && i > 0 && (count - i) % 3 == 0)
            text += ',';
        text += digit_at(value, i);
    }
    return text;
}

std::string decimal_places(Decimal const& value, PictureShape const& shape)
{
    if (!shape.has_point)
        return "";
    std::string text = ".";
    // With a negative exponent the index starts below zero, and digit_at supplies the zeros after
    // the point: 0.05 reads indexes -1 and 0, giving "05".
    for (int j = 0; j < shape.decimal_places; ++j)
        text += digit_at(value, value.exponent + j);
    return text;
}

std::string exponent_form(PictureShape const& shape, Decimal const& value, bool negative)
{
    // One position is given up to the sign. Through "####,##", 2^40 = 1099511627776 keeps six
    // digits and has exponent 13, so it becomes "% 109951E+07".
    int const mantissa_digits = shape.integer_positions - 1;
    Decimal const rounded = keep_digits(value, mantissa_digits + shape.decimal_places);
    std::string text = "%";
    text += negative ? '-' : ' ';
    for (int i = 0; i < mantissa_digits; ++i)
        text += digit_at(rounded, i);
    if (shape.has_point) {
        text += '.';
        for (int j = 0; j < shape.decimal_places; ++j)
            text += digit_at(rounded, mantissa_digits + j);
    }
    int const power = rounded.exponent - mantissa_digits;
    int const magnitude = power < 0 ? -power : power;
    text += 'E';
    text += power < 0 ? '-' : '+';
    text += static_cast<char>('0' + magnitude / 10);
    text += static_cast<char>('0' + magnitude % 10);
    return text;
}

}

std::string reference_field(PictureShape const& shape, std::uint32_t bits)
{
    Decimal const value = sixteen_digits(bits);
    // Tested before rounding to the picture, so -0.3 through "##" gives "-0", while negative zero
    // gets no sign.
    bool const negative = (bits >> 31) != 0 && !value.is_zero();
    Decimal const shown = keep_digits(value, value.exponent + shape.decimal_places);

    int const integers = !shown.is_zero() && shown.exponent > 0 ? shown.exponent : 0;
    int const commas = shape.group_thousands && integers > 0 ? (integers - 1) / 3 : 0;
    int const needed = integers + commas + (negative ? 1 : 0);
    int const available = shape.integer_positions;
    std::string const sign = negative ? "-" : "";

    if (needed <= available) {
        // A zero before the point appears only if a position is free for it; 0.5 through "##.###"
        // gives " 0.500".
        bool const leading_zero = integers == 0 && needed < available;
        std::string text(static_cast<std::size_t>(available - needed - (leading_zero ? 1 : 0)), ' ');
        text += sign;
        text += leading_zero ? "0" : integer_digits(shown, integers, shape.group_thousands);
        return text + decimal_places(shown, shape);
    }
    // Up to four columns too many still print in full: 1234567 through "####,##" needs 9 of 7 and
    // gives "%1,234,567".
    if (needed - available <= 4)
        return "%" + sign + integer_digits(shown, integers, shape.group_thousands) + decimal_places(shown, shape);
    // Takes the 16-digit value, not the one already rounded to the picture's places, since this
    // form rounds to its own digit count.
    return exponent_form(shape, value, negative);
}

}
