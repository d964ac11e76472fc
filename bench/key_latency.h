#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace zembriol::bench {

// The goal for a key to reach the screen: one frame at 60 Hz, at the 99th
// percentile.
inline constexpr double key_latency_goal_ms = 16.7;

// Prints the latencies' median, 99th percentile and maximum, with a note
// on the measurement's own cost; true when enough keys were measured and
// the 99th percentile is under the goal.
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
    bool const within = p99 < key_latency_goal_ms;
    auto const over
        = std::count_if(milliseconds.begin(), milliseconds.end(), [](double ms) { return ms >= key_latency_goal_ms; });
    std::printf("%s: %zu keys, median %.2f ms, 99th percentile %.2f ms, max %.2f ms, %td at or over the goal (%s) "
                "goal %.1f ms: %s\n",
        name, milliseconds.size(), at(0.5), p99, milliseconds.back(), over, note.c_str(), key_latency_goal_ms,
        within ? "within" : "OVER GOAL");
    return within;
}

}
