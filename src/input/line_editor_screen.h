#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/console.h"

namespace zembriol {

// The typed line as it stands on the page. The editor keeps no screen
// position of its own: every move is one cell at a time from wherever the
// text cursor is, so the line follows the window when it scrolls.
class LineScreen {
public:
    explicit LineScreen(Console& console);

    // One cell back per step; from column 1 to column 80 of the row above.
    void step_back(std::size_t steps);
    // One cell forward without writing; `under` is the character now under
    // the cursor (a blank at the end of the line), redrawn if the row ends.
    void step_forward(std::uint8_t under);
    void write(std::string_view characters, EchoTarget target = EchoTarget::screen_only);
    void write_blanks(std::size_t count);
    // A cursor left in the wrap-pending column: `under` is written again and
    // the cursor steps back, so the wrap (and a scroll at the window's
    // bottom) happens now and the cursor shows at column 1 of the next row.
    void settle(std::uint8_t under);

private:
    Console& m_console;
};

}
