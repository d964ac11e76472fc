#pragma once

// Runs of the built program from a shell script, for what only a shell
// sets up well: file-size limits, inherited signal dispositions, FIFOs
// held open between steps, other programs holding the log.

#include <filesystem>
#include <string>

namespace zembriol::testing {

// A directory of the test's own, removed at the end.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(ScratchDirectory const&) = delete;
    ScratchDirectory& operator=(ScratchDirectory const&) = delete;

    std::filesystem::path const& path() const { return m_path; }
    std::filesystem::path operator/(std::string const& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

struct ShellResult {
    int status { -1 };  // the script's exit status
    std::string output;  // its standard output and standard error, together
};

// Runs SCRIPT with bash in DIRECTORY, killed after a minute. The script
// has `z`: the program with an empty environment but for the headless
// display and the settings given before it (`z ZEMBRIOL_LOG=log.csv <in`),
// and `wait_for_lines N FILE`, which waits (up to 10 s) until FILE has N
// lines.
ShellResult run_shell(std::filesystem::path const& directory, std::string const& script);

// The whole of a file, or "" when it cannot be read.
std::string file_text(std::filesystem::path const& path);

}
