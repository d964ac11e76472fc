#pragma once

#include <functional>

#include "console/console.h"
#include "console/keyboard.h"
#include "runtime/host.h"
#include "runtime/machine.h"
#include "runtime/run_time_error.h"

namespace zembriol {

using Application = std::function<void(Machine&)>;

// The whole run: start-up, the application, the report of a run-time error
// or a break, and the exit sequence. Returns the process exit status.
int start_program(Host& host, Application const& application);

// The single way out, from anywhere in the program.
[[noreturn]] inline void terminate_program(int exit_code = 0) { throw ProgramExit(exit_code); }

}
