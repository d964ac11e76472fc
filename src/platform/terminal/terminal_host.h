#pragma once

// The terminal display (src/platform/terminal/): the text grid drawn in a
// terminal, keys decoded from its bytes, the terminal given back at every
// end. It includes platform/shared/ and ground/ only.

#include <memory>
#include <string_view>

#include "platform/shared/host_base.h"

namespace zembriol {

// The terminal display: the 80x30 grid in a terminal, keys from its bytes.
std::unique_ptr<HostBase> make_terminal_host(HostBase::Options options);

// TERM names a terminal that can show the page: set, and not "dumb".
bool terminal_type_usable(std::string_view term);

}
