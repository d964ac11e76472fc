// The line editor fed arbitrary keystrokes (any character code with any scan
// code), a few at a time as a keyboard queues them between two waits. It
// must end with a line of at most 255 bytes and no zero byte, which the page
// shows from where typing began, glyph for glyph and blank after it; or with
// the break; or when the keys run out. The page stays a valid page.
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "console/keyboard.h"
#include "console/machine.h"
#include "fuzz_checks.h"
#include "ground/font.h"
#include "ground/page_text.h"
#include "ground/run_time_error.h"
#include "input/line_input.h"
#include "support/fake_host.h"

namespace {

using zembriol::fuzzing::require;

// A count byte (1 to 16 keystrokes), then that many character and scan code
// pairs, delivered at one wait; again until the bytes run out.
void queue_keystrokes(zembriol::testing::FakeHost& host, std::uint8_t const* data, std::size_t size)
{
    std::size_t i = 0;
    while (i < size) {
        std::size_t count = (data[i++] & 0x0F) + 1;
        zembriol::testing::FakeHost::Step step;
        for (; count > 0 && i + 1 < size; --count, i += 2)
            step.keystrokes.push_back({ data[i], data[i + 1] });
        host.queue_step(std::move(step));
    }
}

bool glyph_is_blank(zembriol::Glyph const& glyph)
{
    for (auto row : glyph) {
        if (row != 0)
            return false;
    }
    return true;
}

// The typed line began at row 1, column 1, and four rows hold the longest.
void require_line_shown(zembriol::Page const& page, std::string const& line)
{
    auto const& font = zembriol::vga_font();
    for (std::size_t i = 0; i < 4 * 80; ++i) {
        int const row = static_cast<int>(i / 80) + 1;
        int const column = static_cast<int>(i % 80) + 1;
        auto const cell = zembriol::read_cell(page, row, column);
        auto const& wanted = font[i < line.size() ? static_cast<unsigned char>(line[i]) : ' '];
        if (glyph_is_blank(wanted))
            require(cell.kind == zembriol::CellReading::Kind::blank);
        else
            require(cell.kind == zembriol::CellReading::Kind::glyph && font[cell.code] == wanted);
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    zembriol::testing::FakeHost host;
    zembriol::PcKeyboard keys { true, zembriol::testing::unlimited_queue };
    host.attach(keys);
    zembriol::Console console { host };
    zembriol::Keyboard keyboard { host, console, keys };
    console.set_screen_mode(12);
    console.screen().locate(1, 1);
    zembriol::Machine machine { host, console, keyboard };
    queue_keystrokes(host, data, size);
    try {
        auto const line = zembriol::edit_line(machine);
        require(line.size() <= 255 && line.find('\0') == std::string::npos);
        require_line_shown(console.page(), line);
    } catch (zembriol::RunTimeError const& error) {
        require(error.code() == zembriol::error_code::break_report);
    } catch (zembriol::ProgramExit const&) {
    }
    require(zembriol::fuzzing::is_valid_page(console.page()));
    return 0;
}
