#include <gtest/gtest.h>

#include "platform/shared/poll_timeout.h"

namespace zembriol {
namespace {

using namespace std::chrono_literals;

TEST(PollTimeout, WaitsWholeMillisecondsUpToTheMomentAndNoLongerThanADay)
{
    auto const now = std::chrono::steady_clock::time_point {} + 1000h;
    struct Case {
        std::optional<std::chrono::steady_clock::time_point> until;
        int timeout;
    };
    // clang-format off
    Case const cases[] = {
        { std::nullopt, -1 },  // no end: poll until something comes
        { now, 0 },
        { now - 5ms, 0 },
        { now + 1us, 1 },  // rounded up, or it would wake early and poll again at once
        { now + 20ms, 20 },
        { now + 20ms + 1ns, 21 },
        { now + 24h, 24 * 3600 * 1000 },
        { now + 100h, 24 * 3600 * 1000 },  // capped at a day
        { now + 24h * 365 * 100, 24 * 3600 * 1000 },  // more milliseconds than an int holds
    };
    // clang-format on
    for (auto const& c : cases) {
        SCOPED_TRACE(c.until ? std::to_string((*c.until - now).count()) + "ns ahead" : "no end");
        EXPECT_EQ(poll_timeout(now, c.until), c.timeout);
    }
}

}
}
