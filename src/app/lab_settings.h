#pragma once

#include <string>

#include "app/laboratory.h"
#include "ground/environment.h"

namespace zembriol {

// ZEMBRIOL_UNITS (us, the default, or si, in any letter case) and
// ZEMBRIOL_LOG (the file the results are appended to; unset or empty:
// none). Throws BadSetting for a value it cannot use.
struct LabSettings {
    Units units { Units::us };
    std::string log_path;
    std::string log_setting { "ZEMBRIOL_LOG" };  // how a message names the log's setting
};

LabSettings read_lab_settings(Settings const& settings);

}
