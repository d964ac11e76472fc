#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace zembriol::bench {

// Ratios of a subject's time to a baseline's, measured in rounds: each
// round times a batch of the baseline and a batch of the subject, one
// right after the other and in turns first, so that whatever else the
// machine does falls on both alike.
struct RatioSummary {
    double min { 0 }, median { 0 }, max { 0 };
    double baseline_seconds { 0 }, subject_seconds { 0 };  // medians, per run
    int rounds { 0 };
};

inline RatioSummary summarize(std::vector<double> ratios, std::vector<double> baseline, std::vector<double> subject)
{
    auto median_of = [](std::vector<double>& values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    RatioSummary summary;
    summary.rounds = static_cast<int>(ratios.size());
    if (ratios.empty())
        return summary;
    summary.median = median_of(ratios);
    summary.min = ratios.front();
    summary.max = ratios.back();
    summary.baseline_seconds = median_of(baseline);
    summary.subject_seconds = median_of(subject);
    return summary;
}

template <typename Baseline, typename Subject>
RatioSummary measure_side_by_side(Baseline&& baseline, Subject&& subject, int rounds, int batch)
{
    using Clock = std::chrono::steady_clock;
    auto time_batch = [batch](auto& work) {
        auto const start = Clock::now();
        for (int i = 0; i < batch; ++i)
            work();
        return std::chrono::duration<double>(Clock::now() - start).count() / batch;
    };
    std::vector<double> ratios, baseline_times, subject_times;
    time_batch(baseline);  // warm the caches
    time_batch(subject);
    for (int round = 0; round < rounds; ++round) {
        double b = 0, s = 0;
        if (round % 2 == 0) {
            b = time_batch(baseline);
            s = time_batch(subject);
        } else {
            s = time_batch(subject);
            b = time_batch(baseline);
        }
        if (b <= 0 || s <= 0)
            continue;
        ratios.push_back(s / b);
        baseline_times.push_back(b);
        subject_times.push_back(s);
    }
    return summarize(std::move(ratios), std::move(baseline_times), std::move(subject_times));
}

// A figure printed for the record: it passes once it is measured.
inline constexpr double no_budget = 0;

// One line: the ratio's median, min and max over the rounds, against the
// budget on the median. False when it is over the budget or nothing was
// measured.
inline bool report_ratio(char const* name, RatioSummary const& summary, double budget)
{
    if (summary.rounds == 0) {
        std::printf("%s: not measured\n", name);
        return false;
    }
    bool const within = budget == no_budget || summary.median <= budget;
    std::printf("%s: ratio median %.2f (min %.2f, max %.2f, %d rounds; %.1f us against %.1f us)", name, summary.median,
        summary.min, summary.max, summary.rounds, summary.subject_seconds * 1e6, summary.baseline_seconds * 1e6);
    if (budget == no_budget)
        std::printf(", no budget\n");
    else
        std::printf(" budget %.1f: %s\n", budget, within ? "within" : "OVER BUDGET");
    return within;
}

}
