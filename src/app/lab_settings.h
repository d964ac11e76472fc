#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/laboratory.h"

namespace zembriol {

// The value of an environment variable, or nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view)>;

// ZEMBRIOL_UNITS (us, the default, or si), ZEMBRIOL_LOG (the file the
// results are appended to; unset or empty: none), ZEMBRIOL_DECIMAL (point,
// the default, or comma: the log's and batch output's numbers) and
// ZEMBRIOL_ON_ERROR (end, the default, or menu). Throws BadSetting for a
// value it cannot use.
struct LabSettings {
    Units units { Units::us };
    std::string log_path;
    DecimalMark decimal_mark { DecimalMark::point };
    OnError on_error { OnError::end };
};

LabSettings read_lab_settings(EnvironmentLookup const& environment);

}
