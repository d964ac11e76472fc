#pragma once

#include <string>

#include "platform/window/window_module.h"

namespace zembriol {

// The window display's module, found beside the program: in
// ../lib/zembriol/ of the program's folder as installed, or in
// lib/zembriol/ of it in the build tree. Once opened it stays loaded for
// the rest of the process (the window's code and SDL's threads live in it).
class WindowLoader {
public:
    // The module, opened on the first call; nullptr when it cannot be
    // loaded, and then problem() says why.
    WindowDisplayModule const* module();
    std::string const& problem() const { return m_problem; }

private:
    bool m_tried { false };
    WindowDisplayModule const* m_module { nullptr };
    std::string m_problem;
};

}
