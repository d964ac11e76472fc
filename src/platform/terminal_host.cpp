// Placeholder until the terminal display is built.
#include "platform/terminal_host.h"

namespace zembriol {

std::unique_ptr<HostBase> make_terminal_host(HostBase::Options) { return nullptr; }

}
