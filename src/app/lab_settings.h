#pragma once

#include <string>

#include "app/laboratory.h"
#include "ground/environment.h"

namespace zembriol {

// ZEMBRIOL_UNITS (us, the default, or si), ZEMBRIOL_LOG (the file the
// results are appended to; unset or empty: none), ZEMBRIOL_DECIMAL (point,
// the default, or comma: the log's and batch output's numbers) and
// ZEMBRIOL_ON_ERROR (end, the default, or menu), each value in any letter
// case. Throws BadSetting for a value it cannot use.
struct LabSettings {
    Units units { Units::us };
    std::string log_path;
    std::string log_setting { "ZEMBRIOL_LOG" };  // how a message names the log's setting
    DecimalMark decimal_mark { DecimalMark::point };
    OnError on_error { OnError::end };
};

LabSettings read_lab_settings(Settings const& settings);

}
