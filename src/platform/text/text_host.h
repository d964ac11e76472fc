#pragma once

// The text display (src/platform/text/): the page's texts written as a
// teletype writes them, keys from the terminal's own line mode. It
// includes platform/shared/ and ground/ only.

#include <memory>

#include "platform/shared/host_base.h"

namespace zembriol {

// The text display, on the terminal of standard input and output.
std::unique_ptr<HostBase> make_text_host(HostBase::Options options);

}
