#pragma once

#include <ctime>
#include <string>

namespace zembriol {

// A moment as the local date and time in ISO 8601 without an offset
// (2026-12-22T18:43:05, which spreadsheets read as a date and time), and
// the offset from UTC apart (+01:00, -03:30).
struct LocalTime {
    std::string date_time;
    std::string offset;
};

LocalTime local_time(std::time_t moment);

// The present moment in that form.
LocalTime local_time_now();

// An offset of so many seconds east of UTC as +hh:mm (seconds dropped).
std::string utc_offset_text(long seconds_east);

}
