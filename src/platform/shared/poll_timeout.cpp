#include "platform/shared/poll_timeout.h"

#include <algorithm>

namespace zembriol {

int poll_timeout(std::chrono::steady_clock::time_point now, std::optional<std::chrono::steady_clock::time_point> until)
{
    if (!until)
        return -1;
    if (*until <= now)
        return 0;
    // Rounded up: waking before the moment would only poll again at once.
    auto const wait = std::chrono::ceil<std::chrono::milliseconds>(*until - now).count();
    return static_cast<int>(std::min<long long>(wait, 24LL * 3600 * 1000));
}

}
