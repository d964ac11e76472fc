#pragma once

// The program layer (src/program/): start-up, the exit sequence, and the
// reports of run-time errors and breaks, around the application it is
// given. It includes console/ and ground/ only; the application itself
// (app/) is passed in from main().

#include <functional>

#include "console/console.h"
#include "console/keyboard.h"
#include "console/machine.h"
#include "ground/host.h"
#include "ground/run_time_error.h"

namespace zembriol {

using Application = std::function<void(Machine&)>;

// What the process exit status tells a caller about how the run ended.
namespace exit_status {
inline constexpr int normal = 0;  // farewell, the menu's end, end of input at a key poll, a closed window
inline constexpr int after_error = 1;  // a run-time error report
inline constexpr int after_break = 130;  // the break report (Ctrl+C, Ctrl+Break), as a shell counts SIGINT
inline constexpr int old_system = 1;  // the program cannot run on this system
inline constexpr int program_fault = 70;  // a defect of the program itself
inline constexpr int write_fault = 74;  // output or log rows that could not be written (EX_IOERR)
}

// The system's own flags, which the program keeps above the host: no
// display does anything with them.
struct SystemFlags {
    // Whether the system checks for a break at each of its calls. Start-up
    // switches it off (the keyboard filter sees the break keys itself), and
    // the exit sequence gives back the value it found.
    bool break_checking { true };
};

// The whole run: start-up, the application, the report of a run-time error
// or a break, and the exit sequence. Returns the process exit status (see
// exit_status).
int start_program(Host& host, Application const& application);
// The same on a PC keyboard and system flags that the caller owns (a
// test's, say).
int start_program(Host& host, Application const& application, PcKeyboard& keys, SystemFlags& flags);

}
