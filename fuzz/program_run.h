#pragma once

#include <memory>
#include <string>

#include "ground/page.h"
#include "platform/headless/key_script.h"

namespace zembriol::fuzzing {

// One whole run of the program in this process, over the headless display.
struct ProgramInput {
    // Redirected standard input: its bytes. Unset: both standard handles
    // are the console and the keys come from the key script.
    bool redirected { true };
    std::string standard_input;
    KeyScript keys;
    bool software_arithmetic { false };  // NO87 set
};

struct ProgramOutcome {
    int status { -1 };
    std::string standard_output;
    // The page as the program gave its display back; null when it never
    // showed one.
    std::unique_ptr<Page> final_page;
};

// Runs the program from start-up to its end. A page that is not a valid
// page at any moment the display sees it aborts the run.
ProgramOutcome run_program(ProgramInput const& input);

}
