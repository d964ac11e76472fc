/*
 * Maps display names to kinds and back, and picks a display from what the standard handles and the
 * window probe allow.
 */
#include "platform/display_choice.h"

#include "ground/environment.h"

namespace zembriol {

std::optional<DisplayKind> display_named(std::string_view asked)
{
    auto const name = lower_case(asked);
    if (name == "window")
        return DisplayKind::window;
    if (name == "terminal")
        return DisplayKind::terminal;
    if (name == "text")
        return DisplayKind::text;
    if (name == "headless")
        return DisplayKind::headless;
    return std::nullopt;
}

char const* display_name(DisplayKind kind)
{
    switch (kind) {
    case DisplayKind::window:
        return "window";
    case DisplayKind::terminal:
        return "terminal";
    case DisplayKind::text:
        return "text";
    case DisplayKind::headless:
        // Headless leaves the switch for the return below it, so the function returns a name on
        // every path.
        break;
    }
    return "headless";
}

DisplayKind default_display(bool input_is_terminal, bool output_is_terminal, bool terminal_addressable,
    std::function<bool()> const& window_available)
{
    if (!input_is_terminal && !output_is_terminal)
        return DisplayKind::headless;
    if (window_available())
        return DisplayKind::window;
    // With output redirected, terminal_addressable has no say: a keyboard on a terminal still
    // gives the terminal display.
    if (output_is_terminal && !terminal_addressable)
        return DisplayKind::text;
    return DisplayKind::terminal;
}

}
