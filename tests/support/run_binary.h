#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zembriol::testing {

// One run of the built program, for end-to-end tests. The child gets an
// explicit argv and environment (no shell): the variables below, and
// nothing of the test's own environment.
struct BinaryRun {
    enum class Handle {
        terminal,  // a pseudo-terminal: the handle is the console (isatty)
        pipe,  // redirected: a pipe (standard_input's bytes; output captured)
        null,  // /dev/null (input only)
        closed,  // no descriptor at all (input only), as `<&-` leaves it
    };

    std::string binary;  // empty: the program this test build made (ZEMBRIOL_BINARY)
    std::vector<std::string> arguments;  // after the program's name
    // Variables of the child; ZEMBRIOL_DISPLAY=headless unless a test
    // changes or erases it. HOME, unless given, is an empty folder of the
    // run's own, removed with it.
    std::map<std::string, std::string> environment { { "ZEMBRIOL_DISPLAY", "headless" } };
    // Written to a file; ZEMBRIOL_KEYS names it.
    std::optional<std::string> key_script;
    // A fresh directory named by ZEMBRIOL_SNAPSHOTS.
    bool snapshots { true };

    // With the headless display the key script drives the program only
    // while standard input is the console: keep input a terminal for that.
    Handle input { Handle::terminal };
    Handle output { Handle::terminal };
    std::string standard_input;  // with input == pipe
    bool keep_input_open { false };  // with input == pipe: no end of input after the bytes

    // Descriptors of the test's own, used in place of the ones made here:
    // a terminal (the slave side of a test's terminal emulator) for the
    // handles that are `terminal`, and a readable end for input == pipe,
    // which the test then writes itself. The output of such a terminal is
    // the test's to read; standard_output stays empty.
    int terminal_fd { -1 };
    int input_fd { -1 };

    // Sent once the child sleeps (waits for something), if not 0.
    int signal_when_waiting { 0 };
    std::chrono::milliseconds timeout { 30000 };  // then the child is killed
};

struct BinaryResult {
    BinaryResult() = default;
    BinaryResult(BinaryResult&&) = default;
    BinaryResult& operator=(BinaryResult&&) = default;
    ~BinaryResult();  // removes the run's directory

    int exit_status { -1 };  // the exit code, or 128 + the signal that ended the child
    bool timed_out { false };
    std::string standard_output;  // the pipe's or the terminal's bytes
    std::string standard_error;
    std::filesystem::path directory;  // holds the key script and snapshots/
    std::filesystem::path snapshot_directory;

    std::filesystem::path picture_path(std::string const& name, char const* extension) const
    {
        return snapshot_directory / (name + extension);
    }
    // NAME.txt, or nullopt when it was not written.
    std::optional<std::string> read_text_picture(std::string const& name) const;
};

BinaryResult run_binary_at(std::string const& binary, BinaryRun const& run);

#ifdef ZEMBRIOL_BINARY
inline BinaryResult run_binary(BinaryRun const& run)
{
    return run_binary_at(run.binary.empty() ? std::string(ZEMBRIOL_BINARY) : run.binary, run);
}
#endif

}
