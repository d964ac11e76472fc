// The three formulas on the hardware's extended format and on the software
// one, bit for bit, on operand pairs drawn to hit what is hard: results
// exactly half-way between two Singles (normal and subnormal), subnormal
// operands and results, results beyond the largest Single, zero divisors
// with a zero or non-zero dividend. Both must give the same Single, or the
// same run-time error. --pairs N sets the number of pairs (default 10^8).
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "ground/run_time_error.h"
#include "numeric/single_arithmetic.h"
#include "parallel.h"

namespace {

using namespace zembriol;
using namespace zembriol::exhaustive;

// A run of the formula: the stored Single's bits, or the error's code.
struct Result {
    std::optional<std::uint32_t> bits;
    std::uint16_t error { 0 };
    bool operator==(Result const&) const = default;
};

template <typename Formula> Result run(Formula formula, FloatingPointUnit unit, Single a, Single b)
{
    try {
        return { std::bit_cast<std::uint32_t>(formula(unit, a, b, FailingStep("a check"))), 0 };
    } catch (RunTimeError const& error) {
        return { std::nullopt, error.code() };
    }
}

// splitmix64: a fixed sequence, so a mismatch can be found again.
std::uint64_t mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

Single from_bits(std::uint32_t bits) { return std::bit_cast<Single>(bits); }

// Any finite Single, its sign, exponent and significand drawn apart.
Single finite(std::uint64_t r, int lowest_exponent = 0, int highest_exponent = 254)
{
    int const span = highest_exponent - lowest_exponent + 1;
    auto const exponent = static_cast<std::uint32_t>(lowest_exponent + static_cast<int>((r >> 32) % span));
    return from_bits(static_cast<std::uint32_t>((r & 0x807FFFFF) | (exponent << 23)));
}

Single power_of_two(std::uint64_t r, int lowest, int highest)
{
    return std::ldexp(1.0f, lowest + static_cast<int>(r % static_cast<std::uint64_t>(highest - lowest + 1)));
}

// A Single a few units in the last place from `near`.
Single neighbour(Single near, std::uint64_t r)
{
    auto const bits = std::bit_cast<std::uint32_t>(near);
    auto const step = static_cast<std::uint32_t>(r % 64);
    Single const moved = from_bits((r & 64) ? bits + step : bits - step);
    return std::isfinite(moved) ? moved : near;
}

struct Pair {
    Single a, b;
};

// A quotient exactly half-way between two Singles in the subnormal range:
// a small normal dividend over the power of two that shifts it 1 to 4 bits
// below the smallest normal exponent.
Pair subnormal_tie_maker(std::uint64_t r1, std::uint64_t r2)
{
    Single const a = finite(r1, 1, 124);
    int const shift = std::ilogb(a) + 126 + 1 + static_cast<int>(r2 % 4);
    return { a, std::ldexp(1.0f, shift) };
}

// Percentages exactly half-way between two Singles: with A a power of two
// and A - B = m * 2^(k - 21), m odd, the result 25 m / 2^19 has 25
// significant bits, the last one set. The sign of r2 picks the formula's
// direction (B above or below A).
Pair percentage_tie_maker(std::uint64_t r1, std::uint64_t r2)
{
    constexpr std::uint64_t lowest = (std::uint64_t { 1 } << 24) / 25 + 1;
    constexpr std::uint64_t highest = (std::uint64_t { 1 } << 25) / 25;
    std::uint64_t const m = (lowest + (r2 >> 1) % (highest - lowest)) | 1;
    int const k = -100 + static_cast<int>(r1 % 220);
    Single const a = std::ldexp(1.0f, k);
    Single const step = std::ldexp(static_cast<Single>(m), k - 21);
    return { a, (r2 & 1) ? a - step : a + step };
}

// One pair of the given draw: the kinds take turns.
Pair draw(std::uint64_t index)
{
    std::uint64_t const r1 = mix(index * 2);
    std::uint64_t const r2 = mix(index * 2 + 1);
    Single const largest = std::numeric_limits<Single>::max();
    switch (index % 10) {
    case 0:  // anything finite
        return { finite(r1), finite(r2) };
    case 1:
        return subnormal_tie_maker(r1, r2);
    case 2:
        return percentage_tie_maker(r1, r2);
    case 3: {  // close values: small exact differences
        Single const a = finite(r1);
        return { a, neighbour(a, r2) };
    }
    case 4:  // subnormal operands
        return { finite(r1, 0, 0), finite(r2, 0, 30) };
    case 5:  // big over small: beyond the largest Single
        return { finite(r1, 200, 254), finite(r2, 0, 130) };
    case 6:  // a zero divisor or dividend, of either sign
        return { (r1 & 1) ? finite(r1) : from_bits(static_cast<std::uint32_t>(r1 & 0x80000000)),
            (r2 & 1) ? finite(r2) : from_bits(static_cast<std::uint32_t>(r2 & 0x80000000)) };
    case 7:  // small over big: results in and below the subnormal range
        return { finite(r1, 0, 60), finite(r2, 100, 254) };
    case 8:  // any dividend over a power of two
        return { finite(r1), power_of_two(r2, -149, 127) };
    default:  // the largest Single over values near 1: the overflow edge of the store
        return { neighbour(largest, r1), neighbour(1.0f, r2) };
    }
}

// Whether an extended result lies exactly half-way between two Singles,
// for the report of what the draw reached.
bool is_half_way(long double exact)
{
    if (exact == 0 || !std::isfinite(exact))
        return false;
    int exponent = 0;
    long double const fraction = std::frexp(std::fabs(exact), &exponent);  // [0.5, 1)
    int const kept_bits = exponent >= -125 ? 24 : 24 - (-125 - exponent);
    if (kept_bits < 0)
        return false;
    long double const scaled = std::ldexp(fraction, kept_bits + 1);
    return scaled == std::floor(scaled) && static_cast<std::uint64_t>(scaled) % 2 == 1;
}

// The three formulas' extended results before the store, as the hardware
// computes them.
int half_way_results(Single a, Single b)
{
    long double const x = a, y = b, hundred = 100;
    int count = 0;
    if (y != 0)
        count += is_half_way(x / y);
    if (x != 0) {
        count += is_half_way(((y - x) * hundred) / x);
        count += is_half_way(((x - y) * hundred) / x);
    }
    return count;
}

struct Reached {
    std::atomic<std::uint64_t> ties { 0 }, subnormal { 0 }, overflow { 0 }, division_by_zero { 0 }, invalid { 0 };
};

}

int main(int argc, char** argv)
{
    auto const options = parse_options(argc, argv, "--pairs", 100'000'000);
    static_assert(std::numeric_limits<long double>::digits == 64, "the hardware path needs the x87 extended format");
    if (available_floating_point_unit(FloatingPointUnit::hardware) != FloatingPointUnit::hardware) {
        std::printf("arithmetic: no hardware extended format on this machine: nothing to compare\n");
        return 1;
    }
    std::printf("arithmetic: %llu operand pairs through three formulas, %u threads\n",
        static_cast<unsigned long long>(options.size), options.threads);
    std::fflush(stdout);

    MismatchLog log;
    Reached reached;
    auto const tally = run_in_blocks(
        options.size, options.threads, 1 << 16, [&](std::uint64_t first, std::uint64_t last, Tally& found) {
            Reached mine;
            for (std::uint64_t i = first; i < last; ++i) {
                auto const [a, b] = draw(i);
                Result results[3][2] = {
                    { run(tensile_strength_formula, FloatingPointUnit::hardware, a, b),
                        run(tensile_strength_formula, FloatingPointUnit::emulation, a, b) },
                    { run(elongation_formula, FloatingPointUnit::hardware, a, b),
                        run(elongation_formula, FloatingPointUnit::emulation, a, b) },
                    { run(reduction_formula, FloatingPointUnit::hardware, a, b),
                        run(reduction_formula, FloatingPointUnit::emulation, a, b) },
                };
                for (int f = 0; f < 3; ++f) {
                    auto const& [hardware, software] = results[f];
                    ++found.compared;
                    if (hardware.bits && std::fpclassify(from_bits(*hardware.bits)) == FP_SUBNORMAL)
                        ++mine.subnormal;
                    if (hardware.error == error_code::division_by_zero)
                        ++mine.division_by_zero;
                    else if (hardware.error == error_code::overflow)
                        ++(a == 0 && b == 0 ? mine.invalid : mine.overflow);
                    if (hardware == software)
                        continue;
                    ++found.mismatches;
                    char line[200];
                    std::snprintf(line, sizeof line,
                        "formula %d, %08X (%.9g) and %08X (%.9g): hardware %08X/error %u, software %08X/error %u", f,
                        std::bit_cast<std::uint32_t>(a), static_cast<double>(a), std::bit_cast<std::uint32_t>(b),
                        static_cast<double>(b), hardware.bits.value_or(0), hardware.error, software.bits.value_or(0),
                        software.error);
                    log.report(line);
                }
                mine.ties += static_cast<std::uint64_t>(half_way_results(a, b));
            }
            reached.ties += mine.ties;
            reached.subnormal += mine.subnormal;
            reached.overflow += mine.overflow;
            reached.division_by_zero += mine.division_by_zero;
            reached.invalid += mine.invalid;
        });
    std::printf("arithmetic: reached %llu results half-way between Singles, %llu subnormal results, %llu "
                "overflows, %llu divisions by zero, %llu zero-over-zero\n",
        static_cast<unsigned long long>(reached.ties.load()), static_cast<unsigned long long>(reached.subnormal.load()),
        static_cast<unsigned long long>(reached.overflow.load()),
        static_cast<unsigned long long>(reached.division_by_zero.load()),
        static_cast<unsigned long long>(reached.invalid.load()));
    std::printf("arithmetic: %llu results compared, %llu mismatches\n", static_cast<unsigned long long>(tally.compared),
        static_cast<unsigned long long>(tally.mismatches));
    return tally.mismatches == 0 && tally.compared > 0 ? 0 : 1;
}
