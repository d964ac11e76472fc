#pragma once

#include <chrono>
#include <optional>

namespace zembriol {

// The timeout poll() takes for a wait until `until` from `now`: -1 for no
// end, 0 once the moment has come, else whole milliseconds rounded up (at
// most a day, which poll's int holds).
int poll_timeout(std::chrono::steady_clock::time_point now, std::optional<std::chrono::steady_clock::time_point> until);

}
