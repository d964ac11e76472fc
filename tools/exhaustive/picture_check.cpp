// Every finite Single through four pictures: the application's two, and
// two more that reach the sign and the overflow rules at other widths (a
// field of two positions, and one with groups and four decimals). Each
// field from the formatter must equal the reference's, character for
// character. --stride N checks every N-th bit pattern only.
#include <bit>
#include <cstdio>
#include <string>

#include "numeric/decimal_digits.h"
#include "numeric/number_picture.h"
#include "numeric/picture.h"
#include "parallel.h"
#include "picture_reference.h"

namespace {

using namespace zembriol;
using namespace zembriol::exhaustive;

struct CheckedPicture {
    char const* text;
    PictureShape shape;
};

constexpr CheckedPicture pictures[] = {
    { "####,##", { 7, false, 0, true } },
    { "##.###", { 2, true, 3, false } },
    { "##", { 2, false, 0, false } },
    { "#,###,###.####", { 9, true, 4, true } },
};

bool is_finite_pattern(std::uint32_t bits) { return ((bits >> 23) & 0xFF) != 0xFF; }

}

int main(int argc, char** argv)
{
    auto const options = parse_options(argc, argv, "--stride", 1);
    std::uint64_t const stride = options.size == 0 ? 1 : options.size;
    std::uint64_t const patterns = ((std::uint64_t { 1 } << 32) + stride - 1) / stride;

    // format_using is the parse of its picture and the layout of the value's
    // expansion; the check calls that layout once per picture, on one
    // expansion of each value, after making sure the two agree.
    NumberPicture parsed[std::size(pictures)];
    for (std::size_t p = 0; p < std::size(pictures); ++p)
        parsed[p] = parse_picture(pictures[p].text);

    MismatchLog log;
    std::printf("pictures: %zu finite-Single patterns 1 in %llu, %u threads\n", std::size(pictures),
        static_cast<unsigned long long>(stride), options.threads);
    std::fflush(stdout);
    auto const tally
        = run_in_blocks(patterns, options.threads, 1 << 16, [&](std::uint64_t first, std::uint64_t last, Tally& found) {
              for (std::uint64_t i = first; i < last; ++i) {
                  auto const bits = static_cast<std::uint32_t>(i * stride);
                  if (!is_finite_pattern(bits))
                      continue;
                  auto const value = std::bit_cast<Single>(bits);
                  auto const digits = to_decimal_digits(value);
                  for (std::size_t p = 0; p < std::size(pictures); ++p) {
                      auto const field
                          = (i & 0xFFF) == 0 ? format_using(pictures[p].text, value) : lay_out_field(parsed[p], digits);
                      auto const wanted = reference_field(pictures[p].shape, bits);
                      ++found.compared;
                      if (field != wanted) {
                          ++found.mismatches;
                          char line[160];
                          std::snprintf(line, sizeof line, "%08X %.9g through \"%s\": \"%s\", reference \"%s\"", bits,
                              static_cast<double>(value), pictures[p].text, field.c_str(), wanted.c_str());
                          log.report(line);
                      }
                  }
              }
          });
    std::printf("pictures: %llu fields compared (%llu values), %llu mismatches\n",
        static_cast<unsigned long long>(tally.compared),
        static_cast<unsigned long long>(tally.compared / std::size(pictures)),
        static_cast<unsigned long long>(tally.mismatches));
    return tally.mismatches == 0 && tally.compared > 0 ? 0 : 1;
}
