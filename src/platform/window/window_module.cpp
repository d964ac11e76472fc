/*
 * Offers the window display to the program as one constant table, a build id and two functions,
 * reached through a single exported function with an unmangled C name.
 */
#include "platform/window/window_module.h"

#include "platform/window/window_host.h"

namespace {

std::unique_ptr<zembriol::HostBase> make_host(
    zembriol::HostBase::Options options, zembriol::IndexedImage icon, zembriol::WindowScale scale)
{
    return zembriol::make_window_host(std::move(options), std::move(icon), scale);
}

constexpr zembriol::WindowDisplayModule module { ZEMBRIOL_BUILD_ID, zembriol::window_display_available, make_host };

}

extern "C" __attribute__((visibility("default"))) zembriol::WindowDisplayModule const* zembriol_window_display()
{
    return &module;
}
