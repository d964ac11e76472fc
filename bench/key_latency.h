#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace zembriol::bench {

// One frame at 60 Hz: the keys at or over it are counted. An absolute time
// measures the machine as much as the program, so it is printed for the
// record; the budgets are on ratios to a yardstick.
inline constexpr double one_frame_ms = 16.7;

// Prints the latencies' median, 99th percentile and maximum, with a note
// on the measurement's own cost; true when enough keys were measured.
inline bool report_key_latency(
    char const* name, std::vector<double> milliseconds, std::size_t wanted, std::string const& note)
{
    if (milliseconds.size() < wanted) {
        std::printf("%s: %zu of %zu keys measured\n", name, milliseconds.size(), wanted);
        return false;
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    // Nearest rank: the smallest value with at least that share of all at or below it.
    auto const at = [&](double share) {
        auto const rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(milliseconds.size())));
        return milliseconds[std::clamp<std::size_t>(rank, 1, milliseconds.size()) - 1];
    };
    double const p99 = at(0.99);
    auto const over
        = std::count_if(milliseconds.begin(), milliseconds.end(), [](double ms) { return ms >= one_frame_ms; });
    std::printf("%s: %zu keys, median %.2f ms, 99th percentile %.2f ms, max %.2f ms, %td at or over a frame (%s) "
                "against one frame (%.1f ms), for the record\n",
        name, milliseconds.size(), at(0.5), p99, milliseconds.back(), over, note.c_str(), one_frame_ms);
    return true;
}

}
