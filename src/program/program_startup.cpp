#include "program/program_startup.h"

#include <string>

#include "ground/bad_setting.h"
#include "ground/run_time_error.h"
#include "program/report.h"

namespace zembriol {

bool version_at_least(SystemVersion version, int major, int minor)
{
    return version.major > major || (version.major == major && version.minor >= minor);
}

FloatingPointUnit choose_floating_point_unit(Host& host)
{
    if (auto const no87 = host.environment("NO87")) {
        auto const first = no87->find_first_not_of(' ');
        // On a terminal the value is shown as an error line shows one: a
        // control byte in it must not reach the terminal as a command.
        if (first != std::string::npos)
            host.write_standard_output(
                (host.standard_handles().output_is_console ? shown_value(no87->substr(first)) : no87->substr(first))
                + "\r\n");
        return FloatingPointUnit::emulation;
    }
    return long_double_is_extended ? FloatingPointUnit::hardware : FloatingPointUnit::emulation;
}

void report_old_system(Host& host) { host.write_standard_output(report_text(error_code::old_system, {})); }

}
