#pragma once

// The window display (src/platform/window/): the page in an SDL2 window,
// PC scan codes from SDL's keys, the bell. The only folder that includes
// SDL; otherwise it includes platform/shared/ and ground/ only.

#include <memory>

#include "ground/indexed_image.h"
#include "platform/shared/host_base.h"
#include "platform/window/page_layout.h"

namespace zembriol {

// The SDL2 window display. window_display_available() is true when a real
// graphical display (x11 or wayland, not SDL's offscreen or dummy driver)
// can be opened; a true answer leaves SDL's video up for make_window_host,
// which would otherwise start it again. make_window_host gives nullptr when
// no real display can be opened; its window carries `icon` (none when empty)
// and scales the page as `scale` says.
bool window_display_available();
std::unique_ptr<HostBase> make_window_host(
    HostBase::Options options, IndexedImage icon = {}, WindowScale scale = WindowScale::whole);

}
