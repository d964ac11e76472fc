/*
 * Writes the exact value of a Single in decimal, in whole-number arithmetic, so that nothing is
 * rounded before the cut to 16 digits. to_decimal_digits splits the bits into a significand and a
 * power of two, and BigDecimal multiplies the significand by powers of two or five. The resulting
 * string, stripped of its trailing zeros, goes through rounded_to, which callers can also use on
 * its own.
 */
#include "numeric/decimal_digits.h"

#include <cstdint>
#include <string>
#include <vector>

#include "ground/bit_cast.h"
#include "ground/run_time_error.h"

namespace zembriol {

namespace {

constexpr int significant_digits = 16;

// A natural number in base 10^9, least significant limb first: large enough
// for every Single times a power of five, done by multiplying small factors.
class BigDecimal {
public:
    // A 32-bit value is below 5 * 10^9, so two limbs hold it. Zero still gets one limb, which
    // to_string relies on.
    explicit BigDecimal(std::uint32_t value)
    {
        m_limbs.push_back(value % limb_base);
        if (value >= limb_base)
            m_limbs.push_back(value / limb_base);
    }

    void multiply(std::uint32_t factor)
    {
        std::uint64_t carry = 0;
        for (auto& limb : m_limbs) {
            // Fits 64 bits: a limb below 10^9 times a 32-bit factor stays under 4.3 * 10^18, and
            // the carry is tiny beside that.
            auto product = std::uint64_t { limb } * factor + carry;
            limb = static_cast<std::uint32_t>(product % limb_base);
            carry = product / limb_base;
        }
        while (carry != 0) {
            m_limbs.push_back(static_cast<std::uint32_t>(carry % limb_base));
            carry /= limb_base;
        }
    }

    // `chunk` must equal base to the power chunk_exponent. Exponent 149 with base 5 takes eleven
    // chunks of 5^13 and leaves 5^6 = 15625 for `rest`, which stays below the chunk and so fits 32
    // bits.
    void multiply_by_power(std::uint32_t base, int exponent, std::uint32_t chunk, int chunk_exponent)
    {
        for (; exponent >= chunk_exponent; exponent -= chunk_exponent)
            multiply(chunk);
        std::uint32_t rest = 1;
        for (; exponent > 0; --exponent)
            rest *= base;
        multiply(rest);
    }

    std::string to_string() const
    {
        std::string text = std::to_string(m_limbs.back());
        for (auto limb = m_limbs.rbegin() + 1; limb != m_limbs.rend(); ++limb) {
            auto part = std::to_string(*limb);
            // std::to_string drops a limb's leading zeros; without the padding, limbs {5, 1} would
            // read "15" instead of "1000000005".
            text.append(9 - part.size(), '0');
            text += part;
        }
        return text;
    }

private:
    static constexpr std::uint32_t limb_base = 1'000'000'000;
    std::vector<std::uint32_t> m_limbs;
};

void drop_trailing_zeros(std::string& digits)
{
    auto last = digits.find_last_not_of('0');
    digits.erase(last == std::string::npos ? 0 : last + 1);
}

}

DecimalDigits to_decimal_digits(Single value)
{
    auto const bits = bit_cast<std::uint32_t>(value);
    bool const negative = (bits >> 31) != 0;
    auto const biased_exponent = static_cast<int>((bits >> 23) & 0xFF);
    std::uint32_t significand = bits & 0x7FFFFF;

    if (biased_exponent == 0xFF)
        throw RunTimeError(
            error_code::overflow, FailingStep("picture: digits of a value"));  // NaN or infinity: no number to show
    if (biased_exponent == 0 && significand == 0)
        return {};
    if (biased_exponent != 0)
        significand |= 0x800000;
    // value = significand * 2^binary_exponent, exactly (as it is in double too).
    int const binary_exponent = (biased_exponent == 0 ? 1 : biased_exponent) - 150;

    // m * 2^-k = m * 5^k / 10^k: the exact decimal digits, then the point.
    BigDecimal exact { significand };
    // For 0.5 the significand is 2^23 and the binary exponent -24: 2^23 * 5^24 is a 5 with 23
    // zeros, and 24 digits less a scale of 24 give decimal exponent 0.
    int scale = 0;
    if (binary_exponent >= 0) {
        exact.multiply_by_power(2, binary_exponent, 1u << 29, 29);
    } else {
        scale = -binary_exponent;
        exact.multiply_by_power(5, scale, 1'220'703'125u, 13);
    }

    DecimalDigits expansion;
    expansion.negative = negative;
    expansion.digits = exact.to_string();
    // The length must be taken before the trailing zeros go, since they count towards the place of
    // the point.
    expansion.decimal_exponent = static_cast<std::int16_t>(static_cast<int>(expansion.digits.size()) - scale);
    drop_trailing_zeros(expansion.digits);
    return rounded_to(std::move(expansion), significant_digits);
}

DecimalDigits rounded_to(DecimalDigits value, int significant)
{
    auto const count = static_cast<int>(value.digits.size());
    if (value.is_zero() || significant >= count)
        return value;
    if (significant < 0) {
        value.digits = "0";
        value.decimal_exponent = 0;
        return value;
    }

    bool const round_up = value.digits[static_cast<std::size_t>(significant)] >= '5';
    value.digits.resize(static_cast<std::size_t>(significant));
    if (round_up) {
        auto position = value.digits.size();
        // A run of nines passes the carry to the left: "996" kept to two digits becomes "99", then
        // "00", and ends as "1" with the exponent one higher.
        while (position > 0 && value.digits[position - 1] == '9')
            value.digits[--position] = '0';
        if (position > 0) {
            ++value.digits[position - 1];
        } else {
            // Carried out of the first digit (or no digit was kept): one unit a place higher.
            value.digits = "1";
            ++value.decimal_exponent;
        }
    }
    drop_trailing_zeros(value.digits);
    // Reached when no digit was kept and the first one was below 5; the sign is left as it was.
    if (value.digits.empty()) {
        value.digits = "0";
        value.decimal_exponent = 0;
    }
    return value;
}

}
