// Arbitrary batch input (the first byte chooses the decimal mark): no
// crash, no hang, no sanitizer report, one of the batch statuses, and the
// output read back as CSV of rows as wide as its header.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/batch.h"
#include "fuzz_checks.h"
#include "support/csv_reader.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    using namespace zembriol;
    if (size == 0)
        return 0;
    auto const mark = data[0] % 2 == 0 ? DecimalMark::point : DecimalMark::comma;
    std::string input(reinterpret_cast<char const*>(data + 1), size - 1);
    std::FILE* in = fmemopen(input.data(), input.size(), "rb");
    if (!in)
        in = std::fopen("/dev/null", "rb");
    char* output = nullptr;
    std::size_t output_size = 0;
    std::FILE* out = open_memstream(&output, &output_size);
    std::FILE* err = std::fopen("/dev/null", "w");
    BatchOptions const options { in, out, err, data[0] % 4 < 2 ? Units::us : Units::si, mark,
        FloatingPointUnit::emulation };
    int const status = run_batch(options);
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    fuzzing::require(status == batch_status::every_row_computed || status == batch_status::some_row_failed
        || status == batch_status::malformed_input);
    if (output_size > 0) {
        auto const rows = testing::read_csv({ output, output_size }, mark == DecimalMark::comma ? ';' : ',');
        for (auto const& row : rows)
            fuzzing::require(row.size() == rows.front().size());
    }
    std::free(output);
    return 0;
}
