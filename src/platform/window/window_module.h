#pragma once

// What the window display's module hands the program: the window display
// lives in a shared module of its own, opened only when a window may be
// shown, so that other displays never load SDL and X. The module is built
// from this tree together with the program and calls back into it, so the
// program accepts only a module of its own build (`build`).

#include <memory>

#include "ground/indexed_image.h"
#include "platform/shared/host_base.h"
#include "platform/window/page_layout.h"

namespace zembriol {

struct WindowDisplayModule {
    char const* build;
    bool (*available)();
    std::unique_ptr<HostBase> (*make_host)(HostBase::Options options, IndexedImage icon, WindowScale scale);
};

// The module's one exported function and file name.
inline constexpr char window_module_entry[] = "zembriol_window_display";
inline constexpr char window_module_file[] = "zembriol-window.so";

}
