#pragma once

// The program layer (src/program/): start-up, the exit sequence, and the
// reports of run-time errors and breaks, around the application it is
// given. It includes console/ and ground/ only; the application itself
// (app/) is passed in from main().

#include <functional>

#include "console/console.h"
#include "console/keyboard.h"
#include "ground/host.h"
#include "console/machine.h"
#include "ground/run_time_error.h"

namespace zembriol {

using Application = std::function<void(Machine&)>;

// The whole run: start-up, the application, the report of a run-time error
// or a break, and the exit sequence. Returns the process exit status.
int start_program(Host& host, Application const& application);

}
