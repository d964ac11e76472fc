// flood_fill of the whole page beside clearing the page, in one run. The
// fill must stay within 4x of the clear; the ratio is printed at the end and
// a fill over that budget fails the run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "console/console.h"
#include "console/drawing.h"
#include "support/fake_host.h"

namespace {

using zembriol::Console;

constexpr double fill_budget = 4.0;

void clear_page(benchmark::State& state)
{
    zembriol::testing::FakeHost host;
    Console console { host };
    console.set_screen_mode(12);
    for (auto _ : state) {
        console.clear_screen();
        benchmark::DoNotOptimize(console.page().pixels.data());
    }
}
BENCHMARK(clear_page)->Repetitions(5)->ReportAggregatesOnly(true);

// The page holds no pixel of the border colour when each fill starts: the
// colours take turns, so every fill covers all 307,200 pixels.
void fill_page(benchmark::State& state)
{
    zembriol::testing::FakeHost host;
    Console console { host };
    console.set_screen_mode(12);
    int color = 15;
    for (auto _ : state) {
        zembriol::flood_fill(console, { 320, 240 }, color);
        benchmark::DoNotOptimize(console.page().pixels.data());
        color = color == 15 ? 14 : 15;
    }
    if (console.page().at(0, 0) == console.page().at(639, 479) && console.page().at(0, 0) != 0)
        return;
    state.SkipWithError("the fill did not cover the page");
}
BENCHMARK(fill_page)->Repetitions(5)->ReportAggregatesOnly(true);

// Prints as usual and keeps each benchmark's time per iteration: the median
// of its repetitions, which a busy machine disturbs least.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal: a log or a pipe gets plain text.
    RatioReporter()
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_None)
    {
    }

    void ReportRuns(std::vector<Run> const& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (auto const& run : runs) {
            if (run.error_occurred)
                continue;
            auto const& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                m_median[name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration)
                m_single[name] = run.GetAdjustedRealTime();
        }
    }

    double time_of(std::string const& name) const
    {
        if (auto found = m_median.find(name); found != m_median.end())
            return found->second;
        auto found = m_single.find(name);
        return found == m_single.end() ? 0.0 : found->second;
    }

private:
    std::map<std::string, double> m_median;
    std::map<std::string, double> m_single;
};

}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    double clear = reporter.time_of("clear_page");
    double fill = reporter.time_of("fill_page");
    if (clear <= 0.0 || fill <= 0.0) {
        std::printf("fill/clear ratio: not measured\n");
        return 1;
    }
    double ratio = fill / clear;
    bool within = ratio <= fill_budget;
    std::printf("fill/clear ratio: %.2f (budget %.1f): %s\n", ratio, fill_budget, within ? "within" : "OVER BUDGET");
    return within ? 0 : 1;
}
