#pragma once

namespace zembriol {

// Whether the environment names something a window could be shown on: an X
// or Wayland display, or a video driver asked of SDL by name. Without any of
// them SDL would find only its offscreen driver, so the window display's
// libraries are not even loaded to ask.
bool window_environment_present();

}
