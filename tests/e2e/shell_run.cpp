/*
 * Runs a test's script in bash and hands back what it printed and how it ended. The script is
 * saved in the test's own directory behind a prelude of helper functions, then started there
 * through popen with the program's path in ZEMBRIOL_UNDER_TEST, which the helper z reads. The
 * directory must therefore exist before the run and outlive it.
 */
#include "shell_run.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace zembriol::testing {

namespace {

// The -f test comes first because the shell would complain about a file not made yet, and standard
// error is part of the compared output.
constexpr char const* prelude = R"sh(
z() { env -i PATH=/usr/bin:/bin ZEMBRIOL_DISPLAY=headless "$@" "$ZEMBRIOL_UNDER_TEST"; }
wait_for_lines() {
    for _ in $(seq 200); do
        [ -f "$2" ] && [ "$(wc -l < "$2")" -ge "$1" ] && return 0
        sleep 0.05
    done
    return 1
}
)sh";

}

ScratchDirectory::ScratchDirectory()
{
    auto pattern = (std::filesystem::temp_directory_path() / "zembriol-shell-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

ScratchDirectory::~ScratchDirectory()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string file_text(std::filesystem::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

ShellResult run_shell(std::filesystem::path const& directory, std::string const& script)
{
    auto const script_path = directory / "test-script.sh";
    std::ofstream(script_path, std::ios::binary) << prelude << script;
    std::string const command = "cd '" + directory.string()
        + "' && ZEMBRIOL_UNDER_TEST='" ZEMBRIOL_BINARY "' timeout -s KILL 60 bash '" + script_path.string() + "' 2>&1";
    ShellResult result;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        throw std::runtime_error("popen failed");
    char block[4096];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, pipe)) > 0)
        result.output.append(block, got);
    int const status = pclose(pipe);
    // A death by signal is counted as shells do: signal 9 gives 128 + 9 = 137.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

}
