/*
 * Wraps a FakeHost and passes nearly every call on to it, stepping in where a test needs more than
 * the fake keeps. Showing a page stores a pointer to it; giving the display back copies that
 * page's rows and cursor before the call goes on, so they can still be read after the program has
 * ended. The page must therefore live until the display is restored.
 */
#pragma once

#include <string>
#include <vector>

#include "ground/page_text.h"
#include "support/fake_host.h"

namespace zembriol::testing {

// A FakeHost that also keeps what the page showed when the program gave
// the display back: the rows of the text grid (trailing blanks trimmed) and
// the display cursor.
class RecordingHost final : public Host {
public:
    FakeHost fake;
    std::vector<std::string> final_rows;  // index 0 is row 1
    TextCell final_cursor {};
    int restores { 0 };
    bool raw_key_hook_installed { false };
    bool display_fails_to_open { false };  // as a window that cannot be created

    // Rows count from 1. Before a restore with a page shown there are no rows, and at() throws
    // std::out_of_range.
    std::string const& row(int number) const { return final_rows.at(static_cast<std::size_t>(number - 1)); }

    bool can_show_graphics_page() override { return fake.can_show_graphics_page(); }
    void show_graphics_page(Page const& page) override
    {
        // Thrown before m_page is set, so a failed opening leaves no page to record.
        if (display_fails_to_open)
            throw RunTimeError(error_code::illegal_function_call);
        m_page = &page;
        fake.show_graphics_page(page);
    }
    void restore_startup_display() override
    {
        // Counted even when no page was shown; the rows are then left as they were.
        ++restores;
        if (m_page)
            record(*m_page);
        fake.restore_startup_display();
    }
    TextCell startup_cursor() override { return fake.startup_cursor(); }
    void beep() override { fake.beep(); }

    bool enhanced_keyboard() override { return fake.enhanced_keyboard(); }
    std::optional<Keystroke> peek_keystroke() override { return fake.peek_keystroke(); }
    std::optional<Keystroke> take_keystroke() override { return fake.take_keystroke(); }
    void discard_type_ahead() override { fake.discard_type_ahead(); }
    std::uint8_t shift_flags() override { return fake.shift_flags(); }
    void set_raw_key_hook(RawKeyHook hook) override
    {
        // Read before the move, since a moved-from std::function has no specified state.
        raw_key_hook_installed = static_cast<bool>(hook);
        fake.set_raw_key_hook(std::move(hook));
    }

    HostTime now() override { return fake.now(); }
    void wait(std::optional<HostTime> deadline, WakeOn wake) override { fake.wait(deadline, wake); }

    bool standard_input_is_console() override { return fake.standard_input_is_console(); }
    bool standard_output_is_console() override { return fake.standard_output_is_console(); }
    void write_standard_output(std::string_view bytes) override { fake.write_standard_output(bytes); }
    // Counted here and not passed on, so the fake does not see this flush.
    void flush_standard_output() override { ++flushes_at_end; }
    InputByte take_standard_input() override { return fake.take_standard_input(); }

    bool write_printer(std::uint8_t byte) override { return fake.write_printer(byte); }
    SystemVersion system_version() override { return fake.system_version(); }
    bool break_checking() override { return fake.break_checking(); }
    void set_break_checking(bool on) override { fake.set_break_checking(on); }
    std::optional<std::string> environment(std::string_view name) override { return fake.environment(name); }

    int flushes_at_end { 0 };

private:
    void record(Page const& page)
    {
        final_rows.clear();
        for (int row = 1; row <= grid_rows; ++row) {
            auto text = read_text(page, row, 1, grid_columns);
            // For a row of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so
            // the whole row is erased. "AB  " gives 1 + 1 = 2 and keeps "AB".
            text.erase(text.find_last_not_of(' ') + 1);
            final_rows.push_back(std::move(text));
        }
        final_cursor = page.display_cursor;
    }

    Page const* m_page { nullptr };
};

}
