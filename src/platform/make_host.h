#pragma once

#include <memory>

#include "platform/shared/host_base.h"

namespace zembriol {

// The one place that chooses a display: ZEMBRIOL_DISPLAY, or the default
// rules (headless in a pipeline, else a window, else the terminal).
std::unique_ptr<HostBase> make_host_from_environment();
// The same, with the text of the standard handles and the printer file as
// ZEMBRIOL_TEXT gave it (read_text_mode).
std::unique_ptr<HostBase> make_host_from_environment(TextMode text);

// ZEMBRIOL_TEXT's value; throws SettingError for one it does not accept.
TextMode read_text_mode();

}
