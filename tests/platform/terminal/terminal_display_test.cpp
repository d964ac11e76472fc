/*
 * Runs the terminal display against an emulated terminal on a pseudo-terminal, so both directions
 * are real bytes. A test paints into a Page or types at the terminal, then lets the host wait;
 * that wait is what presents the page, reads keys and notices resizes and signals. Results are
 * read from the emulator's screen, from the raw bytes it received, or from the tty settings. The
 * emulator works on its own thread, so screen checks poll instead of reading once.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <termios.h>
#include <unistd.h>

#include "ground/font.h"
#include "ground/page_cells.h"
#include "ground/run_time_error.h"
#include "keyboard/pc_keyboard.h"
#include "platform/terminal/terminal_host.h"
#include "support/utf8_text.h"
#include "virtual_terminal.h"

namespace zembriol {
namespace {

using testing::VirtualTerminal;

// The terminal display on a virtual terminal, with a page of its own.
struct DisplayUnderTest {
    // The environment has to be settled before make_terminal_host runs. It belongs to the whole
    // process, so a null colorterm removes the variable instead of leaving an earlier test's value
    // in force.
    explicit DisplayUnderTest(VirtualTerminal::Options options = {}, char const* colorterm = nullptr)
        : terminal(options)
    {
        setenv("LC_ALL", "C.UTF-8", 1);
        if (colorterm)
            setenv("COLORTERM", colorterm, 1);
        else
            unsetenv("COLORTERM");
        HostBase::Options host_options;
        host_options.standard_input_fd = terminal.slave_fd();
        host_options.standard_output_fd = terminal.slave_fd();
        host = make_terminal_host(host_options);
    }

    void print(int row, int column, std::string_view text, ColorIndex color)
    {
        // One byte is one cell, in the font's own code page and not UTF-8. The cast keeps bytes
        // above 127 from becoming negative indexes where char is signed.
        for (char c : text)
            paint_glyph(*page, row, column++, vga_font()[static_cast<std::uint8_t>(c)], color);
        page->touch();
    }

    // Lets the display present what changed, as every wait does.
    void settle(int milliseconds = 20)
    {
        // With no key typed the wait runs to its deadline, so this normally costs the full time.
        // It can also throw: a pending SIGTERM comes out of here as ProgramExit.
        keys.wait_for_event(*host, host->now() + std::chrono::milliseconds(milliseconds));
    }

    // Declared before the host so that it is destroyed after it: the host still needs the slave
    // descriptor to put the terminal's settings back.
    VirtualTerminal terminal;
    std::unique_ptr<HostBase> host;
    PcKeyboard keys;  // fed by the host's waits, as the program's Keyboard feeds it
    std::unique_ptr<Page> page = std::make_unique<Page>();
};

// The length is counted in characters, as the screen is read by cells: three U+2812 are nine bytes
// but three cells.
bool shows(VirtualTerminal& terminal, int row, int column, std::string const& text)
{
    int const characters = static_cast<int>(testing::utf8_length(text));
    return VirtualTerminal::eventually([&] { return terminal.text(row, column, characters) == text; });
}

// A direct colour gives -1, which matches no palette index, so an unexpected RGB colour fails the
// comparison.
int ansi_index(VTermColor color) { return VTERM_COLOR_IS_INDEXED(&color) ? color.indexed.idx : -1; }

// The palette holds 6-bit channels, widened here before comparing. The kind is tested first, so an
// indexed colour is never read as RGB.
bool has_rgb(VTermColor color, Rgb6 expected)
{
    return VTERM_COLOR_IS_RGB(&color) && color.rgb.red == to_8_bit(expected.red)
        && color.rgb.green == to_8_bit(expected.green) && color.rgb.blue == to_8_bit(expected.blue);
}

// Order matters on row 14: the whole text goes down in 14, then the "1" at column 20 is painted
// over in 12, leaving two colours side by side. The prompt's 20 characters start at column 24, so
// the next free cell is column 44.
void draw_menu_like_page(DisplayUnderTest& display)
{
    display.print(5, 29, "* * *   M A I N   * * *", 10);
    display.print(14, 19, "(1) COMPUTE", 14);
    display.print(14, 20, "1", 12);
    display.print(22, 24, "ENTER YOUR CHOICE : ", 15);
    // A frame line, one pixel high, across the top text row.
    for (int x = 0; x < page_width; ++x)
        display.page->at(x, 5) = 13;
    display.page->touch();
}

TEST(TerminalDisplay, TextsAtTheirRowsAndColumnsInSixteenColours)
{
    DisplayUnderTest display;
    ASSERT_TRUE(display.host);
    draw_menu_like_page(display);
    display.host->show_graphics_page(*display.page);
    display.settle();

    auto& terminal = display.terminal;
    EXPECT_TRUE(shows(terminal, 5, 29, "* * *   M A I N   * * *"));
    EXPECT_TRUE(shows(terminal, 14, 19, "(1) COMPUTE"));
    EXPECT_TRUE(shows(terminal, 22, 24, "ENTER YOUR CHOICE : "));
    // The line lies at pixel row 5 of a 16-pixel text row. Braille divides that into four dot rows
    // of 4 pixels, and 5 falls in the second, so both dots of that row are set: U+2812.
    EXPECT_TRUE(shows(terminal, 1, 1, "\u2812\u2812\u2812"));
    EXPECT_TRUE(shows(terminal, 1, 78, "\u2812\u2812\u2812"));
    EXPECT_TRUE(shows(terminal, 30, 1, "    "));
    // By colour, not by index: VGA 14 (yellow) is ANSI 11, 12 (light red) ANSI 9.
    EXPECT_EQ(ansi_index(terminal.foreground(14, 19)), 11);
    // VGA and ANSI swap the red and blue bits: 14 is 1110 and becomes 1011, 11; 12 is 1100 and
    // becomes 1001, 9. 10 and 13 have those two bits equal and keep their numbers.
    EXPECT_EQ(ansi_index(terminal.foreground(14, 20)), 9);
    EXPECT_EQ(ansi_index(terminal.foreground(5, 29)), 10);
    EXPECT_EQ(ansi_index(terminal.foreground(1, 1)), 13);
    EXPECT_EQ(ansi_index(terminal.background(14, 19)), 0);
    EXPECT_FALSE(terminal.cursor_visible());
    EXPECT_TRUE(terminal.alternate_screen());

    // A change redraws only its cells.
    auto const before = terminal.received().size();
    display.print(22, 44, "1", 15);
    display.settle();
    EXPECT_TRUE(shows(terminal, 22, 24, "ENTER YOUR CHOICE : 1"));
    EXPECT_TRUE(VirtualTerminal::eventually([&] { return terminal.received().size() > before; }));
    // The whole update is one cursor move and one character. No colour sequence is expected, as
    // the new cell has the same colour 15 as the prompt.
    EXPECT_EQ(terminal.received().substr(before), "\x1b[22;44H1");

    display.host->beep();
    display.settle();
    EXPECT_TRUE(VirtualTerminal::eventually([&] { return terminal.received().back() == '\a'; }));
}

// The cells that gave indexes 11 and 9 in sixteen colours must now carry the RGB values of palette
// entries 14 and 12 themselves.
TEST(TerminalDisplay, ExactPaletteWithDirectColour)
{
    DisplayUnderTest display({}, "truecolor");
    draw_menu_like_page(display);
    display.host->show_graphics_page(*display.page);
    display.settle();
    auto& terminal = display.terminal;
    ASSERT_TRUE(shows(terminal, 14, 19, "(1) COMPUTE"));
    EXPECT_TRUE(has_rgb(terminal.foreground(14, 19), default_palette[14]));
    EXPECT_TRUE(has_rgb(terminal.foreground(14, 20), default_palette[12]));
    EXPECT_TRUE(has_rgb(terminal.background(14, 19), default_palette[0]));
}

// An expected keystroke is a character and a scan code; keys without a character have 0 or 0xE0 in
// its place. The cases share one display, so a keystroke left behind by one would spoil the next.
TEST(TerminalDisplay, TypedBytesArriveAsPcKeystrokes)
{
    struct Case {
        char const* name;
        char const* bytes;
        Keystroke expected;
    };
    // clang-format off
    Case const cases[] = {
        { "letter", "q", { 'q', 0x10 } },
        { "digit", "7", { '7', 0x08 } },
        { "Enter", "\r", { 13, 0x1C } },
        { "Backspace", "\x7f", { 8, 0x0E } },
        { "Ctrl+C", "\x03", { 3, 0x2E } },
        { "F1", "\x1bOP", { 0, 0x3B } },
        { "Esc alone", "\x1b", { 27, 0x01 } },
        { "Up", "\x1b[A", { 0xE0, 0x48 } },
        { "Left", "\x1b[D", { 0xE0, 0x4B } },
        { "Alt+x", "\x1bx", { 0, 0x2D } },
        { "Delete", "\x1b[3~", { 0xE0, 0x53 } },
    };
    // clang-format on
    DisplayUnderTest display;
    ASSERT_TRUE(display.host);
    auto& host = *display.host;
    for (auto const& c : cases) {
        display.terminal.type(c.bytes);
        auto const start = host.now();
        display.keys.wait_for_event(host, start + std::chrono::seconds(2));
        // Mostly for the lone Esc, which could still be the start of a sequence: the wait must
        // settle that by itself well before its two-second deadline.
        EXPECT_LT(host.now() - start, std::chrono::seconds(1)) << c.name << ": the wait went on to its deadline";
        EXPECT_EQ(display.keys.take_keystroke(), c.expected) << c.name;
        EXPECT_EQ(display.keys.take_keystroke(), std::nullopt) << c.name;
    }
}

// One missing column is enough to bring up the notice, which takes the bottom row and leaves 29
// for the page's 30. The cursor on row 30 decides which: rows 2 to 30, so page row r is on
// terminal row r - 1.
TEST(TerminalDisplay, ASmallTerminalShowsThePartInViewThenAllOfIt)
{
    DisplayUnderTest display({ 79, 30 });
    draw_menu_like_page(display);
    display.page->display_cursor = { 30, 1 };
    display.host->show_graphics_page(*display.page);
    display.settle();
    auto& terminal = display.terminal;
    // Rows 2 to 30 above the notice: the menu's row 22 on row 21.
    EXPECT_TRUE(shows(terminal, 21, 24, "ENTER YOUR CHOICE : "));
    EXPECT_TRUE(
        shows(terminal, 30, 1, "This terminal is 79x30; the page needs 80x30. Showing rows 2-30, columns 1-79."));

    terminal.resize(80, 30);
    display.settle(50);
    EXPECT_TRUE(shows(terminal, 22, 24, "ENTER YOUR CHOICE : "));
    EXPECT_TRUE(shows(terminal, 1, 1, "\u2812\u2812"));
    // The notice stood here before the resize; the page's own row 30 is blank, so the notice has
    // to be overwritten with spaces.
    EXPECT_EQ(terminal.text(30, 1, 10), std::string(10, ' '));
}

TEST(TerminalDisplay, StartUpCursorIsWhereTheTerminalHadIt)
{
    VirtualTerminal::Options options;
    DisplayUnderTest probe(options);  // only to compare: a fresh terminal has it at the top left
    EXPECT_EQ(probe.host->startup_display().cursor, (TextCell { 1, 1 }));

    VirtualTerminal terminal(options);
    std::string_view const shell_output = "$ ls\r\n$ ab";
    // A failed or short write needs no check of its own, since the text would then be missing from
    // the screen in the next assertion.
    [[maybe_unused]] auto written = write(terminal.slave_fd(), shell_output.data(), shell_output.size());
    ASSERT_TRUE(shows(terminal, 2, 1, "$ ab"));
    // This host is made without DisplayUnderTest, so the variable is cleared by hand; LC_ALL is
    // still as the probe's constructor set it.
    unsetenv("COLORTERM");
    HostBase::Options host_options;
    host_options.standard_input_fd = host_options.standard_output_fd = terminal.slave_fd();
    auto host = make_terminal_host(host_options);
    // The line break leads to row 2, and the four characters of "$ ab" leave the cursor in column
    // 5.
    EXPECT_EQ(host->startup_display().cursor, (TextCell { 2, 5 }));
}

// The ways a display can end: by destruction alone, by an explicit restore with destruction after
// it, and by a signal that surfaces in a wait.
enum class End { destructor, restore_startup_display, signal };

TEST(TerminalDisplay, EveryEndGivesTheTerminalBackAsItWas)
{
    for (auto end : { End::destructor, End::restore_startup_display, End::signal }) {
        SCOPED_TRACE(static_cast<int>(end));
        VirtualTerminal::Options options;
        DisplayUnderTest display(options);
        auto& terminal = display.terminal;
        termios before {};
        // The display is made in the constructor; read what it found from
        // a terminal made the same way.
        VirtualTerminal reference(options);
        ASSERT_EQ(tcgetattr(reference.slave_fd(), &before), 0);

        termios during {};
        ASSERT_EQ(tcgetattr(terminal.slave_fd(), &during), 0);
        // Raw mode: without ICANON bytes arrive before Enter, without ECHO the tty does not print
        // them, and without ISIG Ctrl+C arrives as byte 3 instead of raising a signal.
        EXPECT_EQ(during.c_lflag & (ICANON | ECHO | ISIG), 0u);

        display.print(1, 1, "HELLO", 15);
        display.host->show_graphics_page(*display.page);
        display.settle();
        ASSERT_TRUE(shows(terminal, 1, 1, "HELLO"));

        switch (end) {
        case End::destructor:
            break;
        case End::restore_startup_display:
            display.host->restore_startup_display();
            break;
        case End::signal:
            // raise returns here, so the signal does not kill the process at once; the next wait
            // turns it into ProgramExit, and the stack can unwind normally.
            raise(SIGTERM);
            EXPECT_THROW(display.settle(), ProgramExit);
            break;
        }
        // After an explicit restore this is a second ending, and the checks below must hold all
        // the same.
        display.host.reset();

        termios after {};
        ASSERT_EQ(tcgetattr(terminal.slave_fd(), &after), 0);
        EXPECT_EQ(after.c_iflag, before.c_iflag);
        EXPECT_EQ(after.c_oflag, before.c_oflag);
        EXPECT_EQ(after.c_cflag, before.c_cflag);
        EXPECT_EQ(after.c_lflag, before.c_lflag);
        EXPECT_EQ(std::memcmp(after.c_cc, before.c_cc, sizeof before.c_cc), 0);
        EXPECT_TRUE(
            VirtualTerminal::eventually([&] { return !terminal.alternate_screen() && terminal.cursor_visible(); }));
        // Taken only after the poll above: leaving the alternate screen is the last sequence
        // expected, so once it has taken effect the text is complete.
        auto const received = terminal.received();
        EXPECT_TRUE(received.ends_with("\x1b[0m\x1b[?25h\x1b[?1049l"));
    }
}

TEST(TerminalDisplay, KittyProtocolWhereTheTerminalAnswers)
{
    {
        DisplayUnderTest plain;
        EXPECT_EQ(plain.terminal.received().find("\x1b[>"), std::string::npos);
    }
    VirtualTerminal::Options options;
    options.answers_kitty_query = true;
    DisplayUnderTest display(options);
    auto& terminal = display.terminal;
    auto& host = *display.host;
    // The display may ask for key events only after the terminal's answer. The 15 combines flags
    // 1, 2, 4 and 8; flag 2 is what makes releases arrive below.
    ASSERT_TRUE(
        VirtualTerminal::eventually([&] { return terminal.received().find("\x1b[>15u") != std::string::npos; }));
    // The main and the alternate screen each keep their own stack of keyboard modes. The push has
    // to follow the switch, and the pop at the end has to come before the switch back, or the
    // shell would be left with the wrong mode.
    EXPECT_GT(terminal.received().find("\x1b[>15u"), terminal.received().find("\x1b[?1049h"));

    // Press and release of x, then Ctrl held around c.
    terminal.type("\x1b[120u");
    display.keys.wait_for_event(host, host.now() + std::chrono::seconds(1));
    terminal.type("\x1b[120;1:3u\x1b[57442;5u\x1b[99;5u\x1b[99;5:3u\x1b[57442;5:3u");
    display.keys.wait_for_event(host, host.now() + std::chrono::seconds(1));
    // The wait before may return on the first event of the batch. This short one takes in the
    // rest, above all the release of Ctrl that the flag check depends on.
    display.keys.wait_for_event(host, host.now() + std::chrono::milliseconds(30));
    EXPECT_EQ(display.keys.take_keystroke(), (Keystroke { 'x', 0x2D }));
    EXPECT_EQ(display.keys.take_keystroke(), (Keystroke { 3, 0x2E }));
    EXPECT_EQ(display.keys.shift_flags() & shift_bit::ctrl, 0);

    display.host.reset();
    ASSERT_TRUE(VirtualTerminal::eventually([&] { return !terminal.alternate_screen(); }));
    auto const received = terminal.received();
    // A missing pop fails too: rfind then gives npos, which is greater than any position.
    EXPECT_LT(received.rfind("\x1b[<u"), received.rfind("\x1b[?1049l"));
}

}
}

namespace zembriol {
namespace {

// A crash gives the terminal back before the process dies. The child
// shares the pty with this process, whose thread keeps the terminal
// answering.
TEST(TerminalDisplayDeathTest, CrashGivesTheTerminalBack)
{
    // The fast style forks without starting the program again, so the child works on this very
    // pty.
    GTEST_FLAG_SET(death_test_style, "fast");
    for (int crash : { 0, SIGSEGV }) {
        SCOPED_TRACE(crash);
        VirtualTerminal terminal({});
        termios before {};
        ASSERT_EQ(tcgetattr(terminal.slave_fd(), &before), 0);
        // Runs in the child only. Neither std::terminate nor the raised signal unwinds the stack,
        // so the host's destructor cannot be what restores the terminal.
        auto crash_with_the_display_up = [&] {
            HostBase::Options options;
            options.standard_input_fd = options.standard_output_fd = terminal.slave_fd();
            auto host = make_terminal_host(options);
            if (crash == 0)
                std::terminate();
            raise(crash);
        };
        EXPECT_DEATH(crash_with_the_display_up(), "");
        termios after {};
        ASSERT_EQ(tcgetattr(terminal.slave_fd(), &after), 0);
        // The settings belong to the pty and not to a process, so the parent can read what the
        // dead child left.
        EXPECT_EQ(after.c_lflag, before.c_lflag);
        EXPECT_EQ(after.c_iflag, before.c_iflag);
        EXPECT_EQ(after.c_oflag, before.c_oflag);
        EXPECT_TRUE(VirtualTerminal::eventually(
            [&] { return terminal.received().ends_with("\x1b[?1049l") && terminal.cursor_visible(); }));
    }
}

}
}
