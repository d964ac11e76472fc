#pragma once

#include <cstdint>

#include "ground/run_time_error.h"

namespace zembriol::testing {

// The code of the RunTimeError the action raised, or 0 when it raised none.
inline std::uint16_t error_code_of(auto&& action)
{
    try {
        action();
    } catch (RunTimeError const& error) {
        return error.code();
    }
    return 0;
}

}
