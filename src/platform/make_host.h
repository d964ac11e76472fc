#pragma once

// The platform layer's top (src/platform/): the choice of display from the
// environment, known to main() only. It includes the display folders,
// platform/shared/ and ground/.

#include <functional>
#include <memory>

#include "ground/environment.h"
#include "ground/indexed_image.h"
#include "platform/shared/host_base.h"

namespace zembriol {

// The one place that chooses a display: ZEMBRIOL_DISPLAY (or its option),
// or the default rules (headless in a pipeline, else a window, else the
// terminal), with the text of the standard handles and the printer file as
// ZEMBRIOL_TEXT gave it (read_text_mode). The window's icon is drawn by
// `window_icon`, asked only when a window opens.
std::unique_ptr<HostBase> make_host_from_settings(
    Settings const& settings, TextMode text, std::function<IndexedImage()> const& window_icon = {});
// The same, from the process's environment alone.
std::unique_ptr<HostBase> make_host_from_environment();

// ZEMBRIOL_TEXT's value; throws BadSetting for one it does not accept.
TextMode read_text_mode(Settings const& settings);

}
