#pragma once

// The platform layer's top (src/platform/): the choice of display from the
// environment, known to main() only. It includes the display folders,
// platform/shared/ and ground/.

#include <functional>
#include <memory>

#include "ground/environment.h"
#include "ground/indexed_image.h"
#include "platform/shared/host_base.h"
#include "platform/window/page_layout.h"

namespace zembriol {

// The one place that chooses a display: ZEMBRIOL_DISPLAY (or its option),
// or the default rules (headless in a pipeline, else a window, else the
// terminal), with the text of the standard handles and the printer file as
// ZEMBRIOL_TEXT gave it (read_text_mode) and the window's scale as
// ZEMBRIOL_SCALE gave it (read_window_scale). The window's icon is drawn by
// `window_icon`, asked only when a window opens.
std::unique_ptr<HostBase> make_host_from_settings(
    Settings const& settings, TextMode text, WindowScale scale, std::function<IndexedImage()> const& window_icon = {});
// The same, from the process's environment alone.
std::unique_ptr<HostBase> make_host_from_environment();

// ZEMBRIOL_TEXT's value; throws BadSetting for one it does not accept.
TextMode read_text_mode(Settings const& settings);
// ZEMBRIOL_SCALE's value (unset: whole); throws BadSetting for one it does not accept.
WindowScale read_window_scale(Settings const& settings);

}
