#pragma once

#include <ctime>
#include <string>

namespace zembriol {

// A moment as local date and time in ISO 8601 with the offset from UTC:
// 2026-12-22T18:43:05+01:00.
std::string iso_local_time(std::time_t moment);

// The present moment in that form.
std::string iso_local_time_now();

}
