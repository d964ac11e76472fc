/*
 * Bytes written to the slave side come out at the master, where the pump thread logs them and
 * feeds them to libvterm. Parsing updates the screen and calls back for property changes and
 * replies; replies go into the master and so reach the slave as input, the same route type()
 * takes. One mutex guards the log, the screen state and the two flags, which the test's thread
 * reads through the accessors.
 */
#include "virtual_terminal.h"

#include <csignal>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <unistd.h>

#include "support/utf8_text.h"

namespace zembriol::testing {

VirtualTerminal::VirtualTerminal(Options options)
    : m_options(options)
{
    winsize size {};
    size.ws_col = static_cast<unsigned short>(options.columns);
    size.ws_row = static_cast<unsigned short>(options.rows);
    if (openpty(&m_master, &m_slave, nullptr, nullptr, &size) != 0)
        throw std::runtime_error("openpty failed");
    m_vterm = vterm_new(options.rows, options.columns);
    vterm_set_utf8(m_vterm, 1);
    vterm_output_set_callback(m_vterm, on_output, this);
    m_screen = vterm_obtain_screen(m_vterm);
    // libvterm keeps the pointer to this table rather than a copy, so the table is a member that
    // lives as long as the terminal.
    m_callbacks.settermprop = on_property;
    vterm_screen_set_callbacks(m_screen, &m_callbacks, this);
    vterm_screen_enable_altscreen(m_screen, 1);
    vterm_screen_reset(m_screen, 1);
    // Started last, since pump() uses the descriptors and libvterm state set up above.
    m_pump = std::thread([this] { pump(); });
}

VirtualTerminal::~VirtualTerminal()
{
    // The thread must be joined before anything it uses is freed or closed; poll's 10 ms timeout
    // lets it notice the flag even when no output arrives.
    m_stop = true;
    m_pump.join();
    vterm_free(m_vterm);
    close(m_slave);
    close(m_master);
}

void VirtualTerminal::pump()
{
    while (!m_stop) {
        pollfd readable { m_master, POLLIN, 0 };
        if (poll(&readable, 1, 10) <= 0)
            continue;
        char bytes[4096];
        auto const got = read(m_master, bytes, sizeof bytes);
        if (got <= 0)
            continue;
        std::string_view const chunk(bytes, static_cast<std::size_t>(got));
        // Held while libvterm parses, so on_output and on_property run under it and must not lock
        // this non-recursive mutex again.
        std::lock_guard guard(m_lock);
        m_received += chunk;
        // libvterm has no kitty protocol; such a terminal answers the query first.
        if (m_options.answers_kitty_query && chunk.find("\x1b[?u") != std::string_view::npos)
            on_output("\x1b[?0u", 5, this);
        vterm_input_write(m_vterm, chunk.data(), chunk.size());
    }
}

void VirtualTerminal::on_output(char const* bytes, std::size_t length, void* self)
{
    auto* terminal = static_cast<VirtualTerminal*>(self);
    [[maybe_unused]] auto written = write(terminal->m_master, bytes, length);
}

int VirtualTerminal::on_property(VTermProp property, VTermValue* value, void* self)
{
    auto* terminal = static_cast<VirtualTerminal*>(self);
    if (property == VTERM_PROP_CURSORVISIBLE)
        terminal->m_cursor_visible = value->boolean != 0;
    if (property == VTERM_PROP_ALTSCREEN)
        terminal->m_alternate_screen = value->boolean != 0;
    return 1;
}

// Takes no lock itself: callers already hold m_lock. Row 1, column 1 becomes libvterm's 0, 0.
VTermScreenCell VirtualTerminal::cell(int row, int column)
{
    VTermScreenCell cell {};
    vterm_screen_get_cell(m_screen, VTermPos { row - 1, column - 1 }, &cell);
    return cell;
}

std::string VirtualTerminal::text(int row, int column, int length)
{
    std::lock_guard guard(m_lock);
    std::u32string characters;
    for (int i = 0; i < length; ++i) {
        // Only the cell's first code point is taken, so combining marks are left out.
        char32_t const c = cell(row, column + i).chars[0];
        characters += c == 0 ? U' ' : c;
    }
    return encode_utf8(characters);
}

VTermColor VirtualTerminal::foreground(int row, int column)
{
    std::lock_guard guard(m_lock);
    return cell(row, column).fg;
}

VTermColor VirtualTerminal::background(int row, int column)
{
    std::lock_guard guard(m_lock);
    return cell(row, column).bg;
}

bool VirtualTerminal::cursor_visible()
{
    std::lock_guard guard(m_lock);
    return m_cursor_visible;
}

bool VirtualTerminal::alternate_screen()
{
    std::lock_guard guard(m_lock);
    return m_alternate_screen;
}

std::string VirtualTerminal::received()
{
    std::lock_guard guard(m_lock);
    return m_received;
}

void VirtualTerminal::type(std::string_view bytes)
{
    [[maybe_unused]] auto written = write(m_master, bytes.data(), bytes.size());
}

void VirtualTerminal::resize(int columns, int rows)
{
    winsize size {};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    {
        // Both sizes change under the lock, so no chunk is parsed between the two.
        std::lock_guard guard(m_lock);
        ioctl(m_master, TIOCSWINSZ, &size);
        vterm_set_size(m_vterm, rows, columns);
    }
    // Raised after the sizes are set, so a handler that queries the pty finds the new one.
    kill(getpid(), SIGWINCH);
}

bool VirtualTerminal::eventually(std::function<bool()> const& condition)
{
    // The condition is tested before the deadline, hence at least once, and without m_lock, so it
    // may call the locking accessors.
    auto const until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}
