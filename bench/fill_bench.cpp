// flood_fill of the whole page beside clearing the page, in one run. The
// fill must stay within 4x of the clear; the ratio is printed at the end and
// a fill over that budget fails the run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "console/console.h"
#include "console/drawing.h"
#include "runtime/host.h"

namespace {

using zembriol::Console;

// A host that only holds the page: the benchmark shows, waits and reads
// nothing.
class PageOnlyHost final : public zembriol::Host {
public:
    bool can_show_graphics_page() override { return true; }
    void show_graphics_page(zembriol::Page const&) override { }
    void restore_startup_display() override { }
    zembriol::TextCell startup_cursor() override { return {}; }
    void beep() override { }
    bool enhanced_keyboard() override { return true; }
    std::optional<zembriol::Keystroke> peek_keystroke() override { return std::nullopt; }
    std::optional<zembriol::Keystroke> take_keystroke() override { return std::nullopt; }
    void discard_type_ahead() override { }
    std::uint8_t shift_flags() override { return 0; }
    void set_raw_key_hook(zembriol::RawKeyHook) override { }
    zembriol::HostTime now() override { return zembriol::HostTime { 0 }; }
    void wait_for_event(std::optional<zembriol::HostTime>) override { }
    bool standard_input_is_console() override { return true; }
    bool standard_output_is_console() override { return true; }
    void write_standard_output(std::string_view) override { }
    std::optional<std::uint8_t> read_standard_input() override { return std::nullopt; }
    bool write_printer(std::uint8_t) override { return false; }
    zembriol::SystemVersion system_version() override { return { 6, 22 }; }
    bool break_checking() override { return true; }
    void set_break_checking(bool) override { }
    std::optional<std::string> environment(std::string_view) override { return std::nullopt; }
};

constexpr double fill_budget = 4.0;

void clear_page(benchmark::State& state)
{
    PageOnlyHost host;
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
    PageOnlyHost host;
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
