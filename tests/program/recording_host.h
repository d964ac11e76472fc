#pragma once

#include <string>
#include <vector>

#include "ground/page_text.h"
#include "program/program.h"
#include "support/fake_host.h"
#include "support/forwarding_host.h"

namespace zembriol::testing {

// Holds the FakeHost, the PC keyboard and the system flags ahead of the forwarding base
// that refers to them.
struct HoldsFakeHost {
    HoldsFakeHost() { fake.attach(keys); }
    FakeHost fake;
    PcKeyboard keys { true, unlimited_queue };
    SystemFlags flags;
};

// A FakeHost that also keeps what the page showed when the program gave
// the display back: the rows of the text grid (trailing blanks trimmed) and
// the display cursor.
class RecordingHost final : public HoldsFakeHost, public ForwardingHost {
public:
    RecordingHost()
        : ForwardingHost(fake)
    {
    }

    std::vector<std::string> final_rows;  // index 0 is row 1
    TextCell final_cursor {};
    int restores { 0 };
    bool raw_key_hook_installed() const { return keys.filtering(); }
    bool display_fails_to_open { false };  // as a window that cannot be created

    std::string const& row(int number) const { return final_rows.at(static_cast<std::size_t>(number - 1)); }

    void show_graphics_page(Page const& page) override
    {
        if (display_fails_to_open)
            throw RunTimeError(error_code::illegal_function_call, FailingStep("a test step"));
        m_page = &page;
        fake.show_graphics_page(page);
    }
    void restore_startup_display() override
    {
        ++restores;
        if (m_page)
            record(*m_page);
        fake.restore_startup_display();
    }
    void flush_standard_output() override { ++flushes_at_end; }

    int flushes_at_end { 0 };

private:
    void record(Page const& page)
    {
        final_rows.clear();
        for (int row = 1; row <= grid_rows; ++row) {
            auto text = read_text(page, row, 1, grid_columns);
            text.erase(text.find_last_not_of(' ') + 1);
            final_rows.push_back(std::move(text));
        }
        final_cursor = page.display_cursor;
    }

    Page const* m_page { nullptr };
};

// The run on the recording host's own PC keyboard, which the fake host
// delivers into, and its own system flags.
inline int start_program(RecordingHost& host, Application const& application)
{
    return zembriol::start_program(host, application, host.keys, host.flags);
}

}
