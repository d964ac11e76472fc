#pragma once

#include <memory>

#include "platform/shared/host_base.h"

namespace zembriol {

// The web display: the page on the canvas of web_shell.html, keys from the
// browser's KeyboardEvents, the bell through Web Audio, the printer echo
// offered as a download. Its wait suspends the program (Asyncify) until a
// key event or the deadline, so the browser idles meanwhile.
std::unique_ptr<HostBase> make_web_host();

// The line under the canvas once the program has ended with `status`.
void show_program_end(int status);

}
