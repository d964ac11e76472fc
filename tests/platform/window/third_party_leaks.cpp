// The X11, D-Bus and Mesa libraries behind SDL keep allocations for the
// life of the process and free none of them at exit; SDL unloads some of
// them at SDL_Quit, which leaves the leak checker with nameless frames.
// The window tests keep those libraries loaded and tell the checker to pass
// over allocations made inside them, and only inside them: a leak in the
// project's own code is still reported.
#include "third_party_leaks.h"

#include <dlfcn.h>

namespace zembriol::testing {

void keep_display_libraries_loaded()
{
    // clang-format off
    static constexpr char const* libraries[] = {
        "libX11.so.6", "libXext.so.6", "libXcursor.so.1", "libXinerama.so.1", "libXi.so.6", "libXfixes.so.3",
        "libXrandr.so.2", "libXss.so.1", "libxcb.so.1", "libdbus-1.so.3", "libGL.so.1", "libGLX_mesa.so.0",
        "libEGL.so.1", "libEGL_mesa.so.0", "libd3d12.so", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
    };
    // clang-format on
    // RTLD_NOLOAD: only those already loaded, now never to be unloaded.
    for (auto const* library : libraries)
        dlopen(library, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}

// The name LeakSanitizer looks the suppressions up by, reserved as it is.
extern "C" char const* __lsan_default_suppressions()  // NOLINT(bugprone-reserved-identifier)
{
    return "leak:libX11.so\n"
           "leak:libxcb.so\n"
           "leak:libdbus-1.so\n"
           "leak:libGL.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libEGL\n"
           "leak:libd3d12.so\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n";
}
