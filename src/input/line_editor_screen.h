#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/console.h"

namespace zembriol {

// Where the line editor shows the typed line. The editor keeps no screen
// position of its own: every move is one cell at a time from wherever the
// cursor is, so the line follows the window when it scrolls.
class LineScreen {
public:
    virtual ~LineScreen() = default;

    // One cell back per step; from column 1 to column 80 of the row above.
    virtual void step_back(std::size_t steps) = 0;
    // One cell forward without writing; `under` is the character now under
    // the cursor (a blank at the end of the line), redrawn if the row ends.
    virtual void step_forward(std::uint8_t under) = 0;
    virtual void write(std::string_view characters) = 0;
    virtual void write_blanks(std::size_t count) = 0;
    // A cursor left in the wrap-pending column: `under` is written again and
    // the cursor steps back, so the wrap (and a scroll at the window's
    // bottom) happens now and the cursor shows at column 1 of the next row.
    virtual void settle(std::uint8_t under) = 0;
    virtual void beep() = 0;
    virtual void toggle_key_line() = 0;
    // Whether what the accepted line writes goes beyond the screen too (a
    // printer echo, redirected output): they then receive the whole line.
    virtual bool echoes_accepted_line() = 0;
    // The accepted line: `steps_back` cells back, `characters` written to
    // the screen and the output channels, and the cursor back where it
    // stood before.
    virtual void write_accepted(std::size_t steps_back, std::string_view characters) = 0;
};

// The line on the Console's text screen.
class ConsoleLineScreen final : public LineScreen {
public:
    explicit ConsoleLineScreen(Console& console);

    void step_back(std::size_t steps) override;
    void step_forward(std::uint8_t under) override;
    void write(std::string_view characters) override;
    void write_blanks(std::size_t count) override;
    void settle(std::uint8_t under) override;
    void beep() override;
    void toggle_key_line() override;
    bool echoes_accepted_line() override;
    void write_accepted(std::size_t steps_back, std::string_view characters) override;

private:
    void write_echo(std::string_view characters, EchoTarget target);

    Console& m_console;
};

}
