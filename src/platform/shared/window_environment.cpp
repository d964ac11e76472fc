/*
 * Looks for three environment variables; one of them being present is enough.
 */
#include "platform/shared/window_environment.h"

#include "ground/environment.h"

namespace zembriol {

bool window_environment_present()
{
    return environment_variable("SDL_VIDEODRIVER").has_value() || environment_variable("DISPLAY").has_value()
        || environment_variable("WAYLAND_DISPLAY").has_value();
}

}
