#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/laboratory.h"

namespace zembriol {

// The value of an environment variable, or nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view)>;

// ZEMBRIOL_UNITS (us, the default, or si) and ZEMBRIOL_LOG (the file the
// results are appended to; unset or empty: none). Throws BadSetting for
// a value it cannot use.
struct LabSettings {
    Units units { Units::us };
    std::string log_path;
};

LabSettings read_lab_settings(EnvironmentLookup const& environment);

}
