// Start to exit, headless: zembriol draws its title screen and ends at its
// first key poll (standard input is empty), beside a bare program linked
// against the same libraries that only starts and exits, and beside a plain
// C++ program that links the standard library only. Each round runs the
// three one after another, in turns first, and each gets its own ratio;
// the budget (1.5) is on the median ratio to the plain program, which
// loading the window's libraries (SDL, X) at start fails (4.3 to 4.8).
// The ratio to the same-libraries program is for the record. The memory,
// zembriol's largest resident set beside the plain program's, has a budget
// of 3 MB (2.6 MB measured): the window's libraries at start (9.6 MB) fail
// it, and so does the shared C++ library in place of the program's own
// parts of it (3.4 MB).
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/side_by_side.h"

extern char** environ;

namespace {

constexpr double budget = 1.5;
constexpr long memory_budget_kb = 3072;
constexpr int rounds = 200;
constexpr int memory_runs = 9;

// Seconds from spawning the program to reaping it; negative when it could
// not run or did not exit with status 0.
double time_one_run(char const* path)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd = 0; fd <= 2; ++fd)
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    char* const arguments[] = { const_cast<char*>(path), nullptr };
    auto const start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int const spawned = posix_spawn(&pid, path, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The largest resident set of one run in KB; negative when it could not run
// or did not exit with status 0. The child is forked, not spawned: a
// spawned child shares this program's memory until it runs the program,
// and the kernel counts what it had then in the child's largest resident
// set; a forked one starts with this program's few written pages only.
long largest_resident_kb(char const* path)
{
    pid_t const pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        int const null = open("/dev/null", O_RDWR);
        for (int fd = 0; fd <= 2; ++fd)
            dup2(null, fd);
        char* const arguments[] = { const_cast<char*>(path), nullptr };
        execv(path, arguments);
        _exit(127);
    }
    int status = 0;
    struct rusage usage { };
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

struct Series {
    std::vector<double> ratios, baseline, subject;
};

}

int main()
{
    setenv("ZEMBRIOL_DISPLAY", "headless", 1);
    char const* const programs[] = { ZEMBRIOL_BINARY, BARE_START_BINARY, BARE_PLAIN_BINARY };
    for (auto const* program : programs)
        time_one_run(program);  // warm the caches

    Series same_libraries, plain;
    for (int round = 0; round < rounds; ++round) {
        double times[3] = {};
        for (int i = 0; i < 3; ++i) {
            int const which = (round + i) % 3;
            times[which] = time_one_run(programs[which]);
        }
        if (times[0] <= 0 || times[1] <= 0 || times[2] <= 0) {
            std::printf("start-up: a run failed; nothing measured\n");
            return 1;
        }
        same_libraries.ratios.push_back(times[0] / times[1]);
        same_libraries.baseline.push_back(times[1]);
        same_libraries.subject.push_back(times[0]);
        plain.ratios.push_back(times[0] / times[2]);
        plain.baseline.push_back(times[2]);
        plain.subject.push_back(times[0]);
    }
    using zembriol::bench::summarize;
    auto const against_same = summarize(same_libraries.ratios, same_libraries.baseline, same_libraries.subject);
    auto const against_plain = summarize(plain.ratios, plain.baseline, plain.subject);
    zembriol::bench::report_ratio(
        "start to exit (headless) / a program with the same libraries", against_same, zembriol::bench::no_budget);
    bool const within
        = zembriol::bench::report_ratio("start to exit (headless) / a plain C++ program", against_plain, budget);

    // The median of a few runs: the resident set moves by some pages from
    // run to run with where the libraries land.
    std::vector<long> program_kb, plain_kb;
    for (int run = 0; run < memory_runs; ++run) {
        long const program = largest_resident_kb(ZEMBRIOL_BINARY);
        long const bare = largest_resident_kb(BARE_PLAIN_BINARY);
        if (program <= 0 || bare <= 0) {
            std::printf("start-up memory: a run failed; nothing measured\n");
            return 1;
        }
        program_kb.push_back(program);
        plain_kb.push_back(bare);
    }
    std::sort(program_kb.begin(), program_kb.end());
    std::sort(plain_kb.begin(), plain_kb.end());
    long const program_median = program_kb[program_kb.size() / 2];
    bool const small = program_median <= memory_budget_kb;
    std::printf("largest resident set (headless) median %ld KB (min %ld, max %ld, %d runs) against a plain C++ "
                "program's %ld KB, budget %ld KB: %s\n",
        program_median, program_kb.front(), program_kb.back(), memory_runs, plain_kb[plain_kb.size() / 2],
        memory_budget_kb, small ? "within" : "OVER");
    return within && small ? 0 : 1;
}
