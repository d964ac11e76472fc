#pragma once

#include <cstdio>

#include "app/laboratory.h"
#include "ground/floating_point_unit.h"

namespace zembriol {

// What a batch run needs: its streams, units, decimal mark and arithmetic.
struct BatchOptions {
    std::FILE* in;
    std::FILE* out;
    std::FILE* err;
    Units units { Units::us };
    DecimalMark mark { DecimalMark::point };
    FloatingPointUnit float_unit { FloatingPointUnit::emulation };
    char const* input_name { "standard input" };  // as messages name it
};

// The exit statuses of a batch run.
namespace batch_status {
inline constexpr int every_row_computed = 0;
inline constexpr int some_row_failed = 1;
inline constexpr int malformed_input = 2;
inline constexpr int write_failed = 74;
}

// Reads CSV of readings with a header row and writes each row with its
// result, one row at a time: the input's columns unchanged, then the result
// columns of the results log. Returns a batch_status.
int run_batch(BatchOptions const& options);

}
