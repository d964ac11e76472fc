#include <cstdio>
#include <cstdlib>

#include "app/application.h"
#include "app/lab_session.h"
#include "ground/setting_error.h"
#include "platform/make_host.h"
#include "program/program.h"

namespace {

std::optional<std::string> environment(std::string_view name)
{
    char const* value = std::getenv(std::string(name).c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

}

int main()
{
    using namespace zembriol;
    try {
        // Every setting is read before anything is opened or shown.
        auto lab_settings = read_lab_settings(environment);
        auto const text = read_text_mode();
        LabSession lab(std::move(lab_settings));
        auto host = make_host_from_environment(text);
        auto const laboratory = lab.laboratory();
        int const status
            = start_program(*host, [&laboratory](Machine& machine) { run_application(machine, laboratory); });
        host.reset();
        return lab.finish(status);
    } catch (SettingError const& error) {
        std::fprintf(stderr, "zembriol: %s\n", error.what());
        return SettingError::exit_status;
    }
}
