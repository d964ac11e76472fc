#include "app/local_time.h"

#include <array>

namespace zembriol {

std::string iso_local_time(std::time_t moment)
{
    std::tm local {};
    localtime_r(&moment, &local);
    std::array<char, 40> text {};
    auto const length = std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%S%z", &local);
    std::string result(text.data(), length);
    // strftime writes the offset as +hhmm; the extended form has +hh:mm.
    if (result.size() >= 5)
        result.insert(result.size() - 2, 1, ':');
    return result;
}

std::string iso_local_time_now() { return iso_local_time(std::time(nullptr)); }

}
