// The number field parser against the reference of number_reference.h on
// drawn texts: the exact decimal expansions of midpoints between adjacent
// Singles (cut and nudged, so that the 18-digit cut and the two roundings
// meet them), long digit strings, huge and tiny exponents, the overflow
// edges of the Single and of the double, the subnormal edge, blanks, signs
// and type suffixes. --texts N sets the number of texts (default 10^7).
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>

#include "ground/run_time_error.h"
#include "number_reference.h"
#include "numeric/number_field.h"
#include "parallel.h"

namespace {

using namespace zembriol;
using namespace zembriol::exhaustive;

// splitmix64: a fixed sequence, so a mismatch can be found again.
class Draw {
public:
    explicit Draw(std::uint64_t seed)
        : m_state(seed * 0x9E3779B97F4A7C15ull)
    {
    }
    std::uint64_t next()
    {
        std::uint64_t x = (m_state += 0x9E3779B97F4A7C15ull);
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        return x ^ (x >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    bool chance(int one_in) { return below(one_in) == 0; }

private:
    std::uint64_t m_state;
};

std::string random_digits(Draw& draw, int count)
{
    std::string digits;
    for (int i = 0; i < count; ++i)
        digits += static_cast<char>('0' + draw.below(10));
    return digits;
}

// Digits with the point `point` places from their start (0.digits x 10^point)
// written in one of the forms a person might type.
std::string written(Draw& draw, std::string const& digits, int point)
{
    if (draw.chance(2)) {
        std::string exponent = std::to_string(point);
        char const letters[] = { 'E', 'e', 'D', 'd' };
        return "." + digits + letters[draw.below(4)] + (point >= 0 && draw.chance(2) ? "+" : "") + exponent;
    }
    if (point <= 0)
        return "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    if (point >= static_cast<int>(digits.size()))
        return digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
    return digits.substr(0, static_cast<std::size_t>(point)) + "." + digits.substr(static_cast<std::size_t>(point));
}

// Cut the expansion to a number of digits around the 18 the parser keeps,
// and sometimes nudge its last digit up.
std::string cut_and_nudge(Draw& draw, ExactDecimal decimal)
{
    int const keep = 9 + draw.below(40);
    if (keep < static_cast<int>(decimal.digits.size()))
        decimal.digits.resize(static_cast<std::size_t>(keep));
    if (draw.chance(3)) {
        std::size_t i = decimal.digits.size();
        while (i > 0 && decimal.digits[i - 1] == '9')
            decimal.digits[--i] = '0';
        if (i == 0) {
            decimal.digits.insert(0, "1");
            ++decimal.point;
        } else {
            ++decimal.digits[i - 1];
        }
    }
    return written(draw, decimal.digits, decimal.point);
}

// Half-way between a Single and the next one up, exactly.
ExactDecimal single_midpoint(std::uint32_t bits)
{
    int const biased = static_cast<int>((bits >> 23) & 0xFF);
    std::uint64_t significand = bits & 0x7FFFFF;
    if (biased != 0)
        significand |= 0x800000;
    return exact_decimal(2 * significand + 1, (biased == 0 ? 1 : biased) - 151);
}

std::string midpoint_text(Draw& draw)
{
    std::uint32_t bits = static_cast<std::uint32_t>(draw.next()) & 0x7FFFFFFF;
    if (draw.chance(4))
        bits &= 0x807FFFFF;  // subnormal
    if (((bits >> 23) & 0xFF) == 0xFF)
        bits &= 0xFEFFFFFF;
    return cut_and_nudge(draw, single_midpoint(bits));
}

std::string edge_text(Draw& draw)
{
    static constexpr std::uint32_t edges[] = {
        0x7F7FFFFF,  // the largest Single: half-way above it is the overflow edge
        0x7F7FFFFE,
        0x00000000,  // half the smallest subnormal
        0x00000001,
        0x007FFFFF,  // the largest subnormal and the smallest normal
        0x00800000,
    };
    ExactDecimal decimal = single_midpoint(edges[draw.below(std::size(edges))]);
    if (draw.chance(5))
        decimal = exact_decimal((std::uint64_t { 1 } << 53) - 1, 971);  // the largest double
    if (draw.chance(8))
        decimal = { "17976931348623158079", 309 };  // half-way above the largest double
    return cut_and_nudge(draw, decimal);
}

std::string long_digits_text(Draw& draw)
{
    std::string const digits
        = std::string(static_cast<std::size_t>(draw.below(4)), '0') + random_digits(draw, 19 + draw.below(60));
    return written(draw, digits, draw.below(80) - 40);
}

std::string exponent_text(Draw& draw)
{
    static constexpr int edges[] = { 38, 39, 45, 46, 300, 308, 309, 324, 325, 340, 32767, 32768, 40000, 99999 };
    int exponent = draw.chance(3) ? draw.below(100000) : edges[draw.below(std::size(edges))] + draw.below(3) - 1;
    if (draw.chance(2))
        exponent = -exponent;
    return random_digits(draw, 1 + draw.below(20)) + (draw.chance(2) ? "E" : "D") + std::to_string(exponent);
}

std::string short_text(Draw& draw)
{
    static constexpr char const* forms[] = { "", "-", "+", ".", "-.", "5.", ".5", "1E", "1E+", "-0", "0.000", "007",
        "1e-50", "-1e-50", "123456789", "1.5", "3", "-32768", "32767", "32768", "-2147483648", "2147483648",
        "2147483647", "65535", "1E2", "00000000000000000000000000001" };
    return forms[draw.below(std::size(forms))];
}

// Blanks put anywhere inside and around, a sign, a suffix.
std::string dressed(Draw& draw, std::string text)
{
    if (draw.chance(3) && (text.empty() || (text[0] != '-' && text[0] != '+')))
        text.insert(0, draw.chance(2) ? "-" : "+");
    if (draw.chance(4)) {
        static constexpr char suffixes[] = { '!', '#', '%', '&' };
        char const suffix = suffixes[draw.below(4)];
        if (suffix != '&' || !text.empty())  // a leading '&' starts a hexadecimal or octal number
            text += suffix;
    }
    int const blanks = draw.chance(3) ? draw.below(4) + 1 : 0;
    for (int i = 0; i < blanks; ++i)
        text.insert(static_cast<std::size_t>(draw.below(static_cast<int>(text.size()) + 1)), " ");
    return text;
}

std::string draw_text(std::uint64_t index)
{
    Draw draw { index };
    switch (index % 6) {
    case 0:
    case 1:
        return dressed(draw, midpoint_text(draw));
    case 2:
        return dressed(draw, edge_text(draw));
    case 3:
        return dressed(draw, long_digits_text(draw));
    case 4:
        return dressed(draw, exponent_text(draw));
    default:
        return dressed(draw, short_text(draw));
    }
}

NumberOutcome parsed(std::string const& text, bool& whole_text)
{
    try {
        auto const field = parse_number_field(text, 0);
        whole_text = field.separator == text.size();
        return { 0, std::bit_cast<std::uint32_t>(field.value) };
    } catch (RunTimeError const& error) {
        whole_text = true;
        return { error.code(), 0 };
    }
}

}

int main(int argc, char** argv)
{
    auto const options = parse_options(argc, argv, "--texts", 10'000'000);
    std::printf("number fields: %llu drawn texts, %u threads\n", static_cast<unsigned long long>(options.size),
        options.threads);
    std::fflush(stdout);
    MismatchLog log;
    std::atomic<std::uint64_t> errors { 0 }, subnormal { 0 }, ties { 0 };
    auto const tally = run_in_blocks(
        options.size, options.threads, 1 << 14, [&](std::uint64_t first, std::uint64_t last, Tally& found) {
            for (std::uint64_t i = first; i < last; ++i) {
                std::string const text = draw_text(i);
                bool whole_text = false;
                auto const got = parsed(text, whole_text);
                auto const wanted = reference_number(text);
                ++found.compared;
                errors += wanted.error != 0;
                ties += wanted.tie;
                subnormal += wanted.error == 0 && std::fpclassify(std::bit_cast<float>(wanted.bits)) == FP_SUBNORMAL;
                if (got == wanted && whole_text)
                    continue;
                ++found.mismatches;
                char line[400];
                std::snprintf(line, sizeof line, "\"%.300s\": parser %08X/error %u%s, reference %08X/error %u",
                    text.c_str(), got.bits, got.error, whole_text ? "" : " (stopped early)", wanted.bits, wanted.error);
                log.report(line);
            }
        });
    std::printf("number fields: reached %llu doubles half-way between Singles, %llu subnormal values, %llu errors "
                "(Overflow, Type mismatch)\n",
        static_cast<unsigned long long>(ties.load()), static_cast<unsigned long long>(subnormal.load()),
        static_cast<unsigned long long>(errors.load()));
    std::printf("number fields: %llu texts compared, %llu mismatches\n",
        static_cast<unsigned long long>(tally.compared), static_cast<unsigned long long>(tally.mismatches));
    return tally.mismatches == 0 && tally.compared > 0 ? 0 : 1;
}
