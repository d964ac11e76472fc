#include "app/local_time.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace zembriol {

std::string utc_offset_text(long seconds_east)
{
    int const minutes = static_cast<int>(std::min(seconds_east < 0 ? -seconds_east : seconds_east, 99L * 3600) / 60);
    std::array<char, 16> text {};
    std::snprintf(text.data(), text.size(), "%c%02d:%02d", seconds_east < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return text.data();
}

// The offset comes from the minutes east of UTC that localtime_r gives
// (tm_gmtoff), not from strftime's %z, which some C libraries get wrong
// for zones that are not whole hours.
LocalTime local_time(std::time_t moment)
{
    std::tm local {};
    localtime_r(&moment, &local);
    std::array<char, 40> text {};
    auto const length = std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%S", &local);
    return { std::string(text.data(), length), utc_offset_text(local.tm_gmtoff) };
}

LocalTime local_time_now() { return local_time(std::time(nullptr)); }

}
