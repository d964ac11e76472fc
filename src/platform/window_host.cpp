// Placeholder until the window display is built: no window can be opened.
#include "platform/window_host.h"

namespace zembriol {

bool window_display_available() { return false; }
std::unique_ptr<HostBase> make_window_host(HostBase::Options) { return nullptr; }

}
