#pragma once

#include <optional>
#include <string>

#include "ground/page.h"
#include "platform/shared/text_selection.h"

namespace zembriol {

// The left button's part in copying out, whatever display it is on: a
// press and a drag select text cells, a double click the number under
// the pointer, and the release hands over the selected text to be copied.
// A press alone selects nothing. Points are points of the page.
class MouseSelection {
public:
    // The button went down at a point of the page (off the page: nothing
    // is selected); `clicks` is 2 for the second press of a double click.
    void press(Page const& page, int x, int y, int clicks);
    // The pointer moved with the button held; off the page, the nearest cell counts.
    void drag(int x, int y);
    // The button came up: the text to copy, if this press selected any.
    std::optional<std::string> release(Page const& page);
    // A key was typed: the selection is no longer shown.
    void key_typed() { m_selection.clear(); }

    TextSelection const& selection() const { return m_selection; }

private:
    TextSelection m_selection;
    std::optional<TextCell> m_pressed;  // where the button went down, while held
    bool m_copy_on_release { false };
};

}
