#pragma once

#include <chrono>
#include <optional>

#include "ground/host.h"

namespace zembriol {

// A host's time on the steady clock: HostTime counts from the moment the
// clock was made, the host's start.
class HostClock {
public:
    using Clock = std::chrono::steady_clock;

    HostTime now() const { return std::chrono::duration_cast<HostTime>(Clock::now() - m_start); }

    // The steady clock's moment of a host time; none (no end) for none.
    std::optional<Clock::time_point> moment(std::optional<HostTime> time) const
    {
        if (!time)
            return std::nullopt;
        return m_start + std::chrono::duration_cast<Clock::duration>(*time);
    }

private:
    Clock::time_point m_start { Clock::now() };
};

}
