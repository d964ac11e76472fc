#pragma once

#include <SDL.h>

#include <cstddef>
#include <string>

namespace zembriol {

// The text of an X selection (the primary selection or the clipboard) as
// UTF-8, read over a connection of its own, in as many parts as the owner
// sends (the INCR protocol, which large texts come by; SDL's own reading
// hands those back empty).
struct SelectionText {
    enum class Outcome {
        read,  // `text` holds it (at most the limit's bytes)
        none,  // no program owns the selection
        unreadable,  // the owner did not hand it over as text, or too slowly
        not_x,  // the window is not on an X display: ask SDL
    };
    Outcome outcome { Outcome::not_x };
    std::string text;
};

SelectionText read_x_selection(SDL_Window* window, bool clipboard, std::size_t limit);

}
