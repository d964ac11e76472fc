#pragma once

#include <memory>

#include "platform/host_base.h"

namespace zembriol {

// The SDL2 window display. window_display_available() is true when a real
// graphical display (not SDL's offscreen or dummy driver) can be opened.
bool window_display_available();
std::unique_ptr<HostBase> make_window_host(HostBase::Options options);

}
