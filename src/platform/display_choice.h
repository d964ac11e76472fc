#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace zembriol {

enum class DisplayKind { window, terminal, text, headless };

// ZEMBRIOL_DISPLAY's value: "window", "terminal", "text" or "headless", in
// any letter case; anything else is not a display.
std::optional<DisplayKind> display_named(std::string_view name);
char const* display_name(DisplayKind kind);

// The display when none is asked for: headless in a pipeline (neither
// handle a terminal), else a window when one can be opened, else the
// terminal (with standard output redirected, only its keys are used), or
// the text display when the terminal written to cannot address the screen
// (TERM dumb or unset). window_available is asked only when the answer
// depends on it.
DisplayKind default_display(bool input_is_terminal, bool output_is_terminal, bool terminal_addressable,
    std::function<bool()> const& window_available);

}
