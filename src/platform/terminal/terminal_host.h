#pragma once

#include <memory>

#include "platform/shared/host_base.h"

namespace zembriol {

// The terminal display: the 80x30 grid in a terminal, keys from its bytes.
std::unique_ptr<HostBase> make_terminal_host(HostBase::Options options);

}
