#include <cstdio>

#include "app/application.h"
#include "platform/make_host.h"
#include "platform/shared/bad_setting.h"
#include "platform/shared/standard_descriptors.h"
#include "program/program.h"

int main()
{
    zembriol::keep_standard_descriptors_open();
    int status = 0;
    int ending_signal = 0;
    try {
        auto host = zembriol::make_host_from_environment();
        status = zembriol::start_program(*host, zembriol::run_application);
        ending_signal = host->ending_signal();
    } catch (zembriol::BadSetting const& bad) {
        std::fprintf(stderr, "zembriol: %s\n", bad.what());
        return bad.status();
    }
    // The host is gone, and the display with it: end as the signal would
    // have ended the program, so that the caller sees which one.
    if (ending_signal != 0) {
        zembriol::end_by_signal(ending_signal);
        return 128 + ending_signal;
    }
    return status;
}
