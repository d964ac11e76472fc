#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include <vterm.h>

namespace zembriol::testing {

// A pseudo-terminal whose far end is libvterm: what the display writes to
// the pty's slave side is fed to libvterm on a thread of its own, and
// libvterm's answers (device attributes, cursor reports) go back as if
// typed. The test reads the screen back and types through type().
class VirtualTerminal {
public:
    struct Options {
        int columns { 80 };
        int rows { 30 };
        bool answers_kitty_query { false };  // act as a terminal with the kitty keyboard protocol
    };

    explicit VirtualTerminal(Options options);
    ~VirtualTerminal();
    VirtualTerminal(VirtualTerminal const&) = delete;
    VirtualTerminal& operator=(VirtualTerminal const&) = delete;

    int slave_fd() const { return m_slave; }

    // Row and column 1-based; each cell's character as UTF-8, blanks as ' '.
    std::string text(int row, int column, int length);
    VTermColor foreground(int row, int column);
    VTermColor background(int row, int column);
    bool cursor_visible();
    bool alternate_screen();
    std::string received();  // every byte the display wrote

    void type(std::string_view bytes);
    // The new size, as a terminal window's resize gives it; the kernel sends
    // SIGWINCH only to the pty's own session, so the test raises it itself.
    void resize(int columns, int rows);

    // Polls `condition` until it holds or two seconds pass.
    static bool eventually(std::function<bool()> const& condition);

private:
    void pump();
    VTermScreenCell cell(int row, int column);
    static void on_output(char const* bytes, std::size_t length, void* self);
    static int on_property(VTermProp property, VTermValue* value, void* self);

    Options m_options;
    int m_master { -1 };
    int m_slave { -1 };
    VTerm* m_vterm { nullptr };
    VTermScreen* m_screen { nullptr };
    VTermScreenCallbacks m_callbacks {};
    std::mutex m_lock;
    std::string m_received;
    bool m_cursor_visible { true };
    bool m_alternate_screen { false };
    std::atomic<bool> m_stop { false };
    std::thread m_pump;
};

}
