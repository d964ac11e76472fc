#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zembriol::exhaustive {

// What a check found: cases compared, mismatches, and the first few of
// them written out for a person to read.
struct Tally {
    std::uint64_t compared { 0 };
    std::uint64_t mismatches { 0 };
};

class MismatchLog {
public:
    void report(std::string const& line)
    {
        std::lock_guard lock { m_mutex };
        if (m_shown++ < 20)
            std::printf("MISMATCH %s\n", line.c_str());
    }

private:
    std::mutex m_mutex;
    int m_shown { 0 };
};

// The command line every check shares: --threads N (default: every core)
// and one number of its own, the size of the run.
struct Options {
    unsigned threads { 0 };
    std::uint64_t size { 0 };
};

inline Options parse_options(int argc, char** argv, char const* size_flag, std::uint64_t default_size)
{
    Options options;
    options.threads = std::thread::hardware_concurrency();
    options.size = default_size;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--threads") == 0)
            options.threads = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (std::strcmp(argv[i], size_flag) == 0)
            options.size = std::strtoull(argv[i + 1], nullptr, 10);
        else {
            std::fprintf(stderr, "usage: %s [--threads N] [%s N]\n", argv[0], size_flag);
            std::exit(2);
        }
    }
    if (argc % 2 == 0) {
        std::fprintf(stderr, "usage: %s [--threads N] [%s N]\n", argv[0], size_flag);
        std::exit(2);
    }
    if (options.threads == 0)
        options.threads = 1;
    return options;
}

// A line on standard error at each sixteenth of a long run.
inline void report_progress(std::uint64_t first, std::uint64_t block, std::uint64_t count)
{
    std::uint64_t const sixteenth = count / 16;
    if (sixteenth >= block && first / sixteenth != (first + block) / sixteenth)
        std::fprintf(stderr, "%llu%% done\n", static_cast<unsigned long long>((first + block) / sixteenth * 100 / 16));
}

// Runs work(first, last, tally) over [0, count) in blocks handed out to the
// threads as they come free, and adds up what they found.
template <typename Work> Tally run_in_blocks(std::uint64_t count, unsigned threads, std::uint64_t block, Work work)
{
    std::atomic<std::uint64_t> next { 0 };
    std::atomic<std::uint64_t> compared { 0 };
    std::atomic<std::uint64_t> mismatches { 0 };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            Tally mine;
            for (std::uint64_t first; (first = next.fetch_add(block)) < count;) {
                work(first, first + block < count ? first + block : count, mine);
                report_progress(first, block, count);
            }
            compared += mine.compared;
            mismatches += mine.mismatches;
        });
    }
    for (auto& thread : pool)
        thread.join();
    return { compared.load(), mismatches.load() };
}

}
