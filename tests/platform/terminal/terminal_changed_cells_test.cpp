// The terminal display looks only at the cells drawing touched since its
// last render: at every wait of a whole session of the real application,
// and after each drawing operation on a page already shown, the terminal
// it kept up to date that way shows exactly what a terminal given the
// whole page afresh shows.
#include <gtest/gtest.h>

#include <pty.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <vterm.h>

#include "app/application.h"
#include "console/console.h"
#include "console/drawing.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/key_script.h"
#include "platform/terminal/terminal_screen.h"
#include "program/program.h"
#include "support/fake_host.h"
#include "support/forwarding_host.h"

namespace zembriol::testing {
namespace {

// An in-process terminal: bytes in, cells out.
class ScreenModel {
public:
    ScreenModel()
        : m_vterm(vterm_new(grid_rows, grid_columns))
    {
        vterm_set_utf8(m_vterm, 1);
        m_screen = vterm_obtain_screen(m_vterm);
        vterm_screen_reset(m_screen, 1);
    }
    ~ScreenModel() { vterm_free(m_vterm); }
    ScreenModel(ScreenModel const&) = delete;
    ScreenModel& operator=(ScreenModel const&) = delete;

    void feed(std::string const& bytes) { vterm_input_write(m_vterm, bytes.data(), bytes.size()); }

    // Each cell as its character and colours; a blank shows no foreground.
    std::string cell(int row, int column) const
    {
        VTermScreenCell cell {};
        vterm_screen_get_cell(m_screen, VTermPos { row - 1, column - 1 }, &cell);
        vterm_screen_convert_color_to_rgb(m_screen, &cell.fg);
        vterm_screen_convert_color_to_rgb(m_screen, &cell.bg);
        std::ostringstream out;
        bool const blank = cell.chars[0] == 0 || cell.chars[0] == ' ';
        out << "U+" << std::hex << (blank ? ' ' : cell.chars[0]) << " bg " << int { cell.bg.rgb.red } << ','
            << int { cell.bg.rgb.green } << ',' << int { cell.bg.rgb.blue };
        if (!blank)
            out << " fg " << int { cell.fg.rgb.red } << ',' << int { cell.fg.rgb.green } << ','
                << int { cell.fg.rgb.blue };
        return out.str();
    }

private:
    VTerm* m_vterm;
    VTermScreen* m_screen;
};

// A terminal kept up to date through one screen, beside a fresh terminal
// given the whole page through a fresh screen: the first cell where they
// differ, or "".
class KeptTerminal {
public:
    std::string render_and_compare(Page const& page)
    {
        TerminalSize const whole { grid_columns, grid_rows };
        std::string changes;
        m_screen.render(page, whole, changes);
        m_terminal.feed(changes);
        TerminalScreen fresh { ColorMode::direct };
        ScreenModel fresh_terminal;
        std::string everything;
        fresh.render(page, whole, everything);
        fresh_terminal.feed(everything);
        for (int row = 1; row <= grid_rows; ++row) {
            for (int column = 1; column <= grid_columns; ++column) {
                auto const kept = m_terminal.cell(row, column);
                auto const want = fresh_terminal.cell(row, column);
                if (kept != want) {
                    return "row " + std::to_string(row) + ", column " + std::to_string(column) + ": " + kept
                        + " instead of " + want;
                }
            }
        }
        return "";
    }

private:
    TerminalScreen m_screen { ColorMode::direct };
    ScreenModel m_terminal;
};

// Around the headless display: at each wait, the shown page goes to one
// terminal through a screen that renders only changed cells, and to a
// fresh terminal through a fresh screen that renders every cell.
class ComparingHost final : public ForwardingHost {
public:
    using ForwardingHost::ForwardingHost;

    void show_graphics_page(Page const& page) override
    {
        m_page = &page;
        ForwardingHost::show_graphics_page(page);
    }

    DisplayEvents wait(std::optional<HostTime> deadline, WakeOn wake) override
    {
        compare();
        return ForwardingHost::wait(deadline, wake);
    }

    int compared { 0 };
    std::string first_difference;

private:
    void compare()
    {
        if (!m_page || !first_difference.empty())
            return;
        ++compared;
        if (auto const difference = m_kept.render_and_compare(*m_page); !difference.empty())
            first_difference = "wait " + std::to_string(compared) + ", " + difference;
    }

    Page const* m_page { nullptr };
    KeptTerminal m_kept;
};

// Every page of the application: the title's drawing, the menu with typing
// and rubbing out, each calculator with a rejected entry and its redo,
// results, a break report's screen and the farewell.
constexpr char const* session = R"(key Space
type 12
key Backspace
key Backspace
type 1
key Enter
type 12abc
key Enter
type 60000
key Enter
type 2
key Enter
wait 1100
key Space
type 2
key Enter
type 1,2
key Enter
type 10
key Enter
type 12.5
key Enter
wait 1100
key Space
type 3
key Enter
type 2
key Enter
type 1
key Enter
wait 1100
key Space
type X
key Enter
key Space
)";

TEST(TerminalChangedCells, EveryWaitOfASessionShowsWhatAWholeRenderShows)
{
    // A pseudo-terminal as the standard handles, so that the keys come from the script.
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    HostBase::Options options;
    options.standard_input_fd = slave;
    options.standard_output_fd = slave;
    auto headless = make_scripted_headless_host(options, parse_key_script(session, "session"), "");
    ComparingHost host { *headless };
    start_program(host, [](Machine& machine) { run_application(machine); });
    close(master);
    close(slave);
    EXPECT_EQ(host.first_difference, "");
    EXPECT_GT(host.compared, 30);
}

// Drawing on a page already shown, each operation followed by a render.
TEST(TerminalChangedCells, EachDrawingOperationOnAShownPageReachesTheTerminal)
{
    FakeHost fake;
    Console console { fake };
    console.set_screen_mode(12);
    KeptTerminal terminal;
    ASSERT_EQ(terminal.render_and_compare(console.page()), "");
    struct Step {
        char const* name;
        std::function<void()> draw;
    };
    std::vector<Step> const steps = {
        { "line",
            [&] {
                draw_line(console, { 3, 5 }, { 300, 200 }, 12);
            } },
        { "box",
            [&] {
                draw_box(console, { 400, 20 }, { 630, 300 }, 10);
            } },
        { "circle",
            [&] {
                draw_circle(console, { 200, 350 }, Single { 60 }, 14);
            } },
        { "fill",
            [&] {
                flood_fill(console, { 500, 100 }, 9, 10);
            } },
        { "pixel",
            [&] {
                draw_line(console, { 639, 479 }, { 639, 479 }, 15);
            } },
        { "clear", [&] { console.clear_screen(); } },
    };
    for (auto const& step : steps) {
        step.draw();
        EXPECT_EQ(terminal.render_and_compare(console.page()), "") << "after the " << step.name;
    }
}

}
}
