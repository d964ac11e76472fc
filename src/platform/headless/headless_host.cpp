#include "platform/headless/headless_host.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <poll.h>

#include "ground/bad_setting.h"
#include "ground/run_time_error.h"
#include "keyboard/host_key_codes.h"
#include "platform/headless/key_script.h"
#include "platform/shared/snapshot.h"

namespace zembriol {

namespace {

constexpr char const* final_snapshot_name = "final";

class HeadlessHost final : public HostBase {
public:
    HeadlessHost(Options options, KeyScript script, std::string snapshot_directory, UnseenPixels unseen)
        : HostBase(std::move(options))
        , m_script(std::move(script))
        , m_snapshot_directory(std::move(snapshot_directory))
        , m_unseen(unseen)
    {
    }

    ~HeadlessHost() override
    {
        // The program ended without giving its display back: the page it
        // showed may be gone already, so only a blank page is safe here.
        m_page = nullptr;
        write_final_snapshot();
    }

    StartupDisplay startup_display() override { return { { 1, 1 }, true }; }
    void show_graphics_page(Page const& page) override { m_page = &page; }
    // Only a picture looks at the page here.
    bool page_seen() const override { return !m_snapshot_directory.empty() || m_unseen == UnseenPixels::written; }

    void restore_startup_display() override
    {
        write_final_snapshot();
        m_page = nullptr;
    }

    void beep() override { ++m_bells; }

    HostTime now() override { return m_clock; }

    DisplayEvents wait(std::optional<HostTime> deadline, WakeOn wake) override
    {
        flush_standard_output();
        end_if_requested();
        if (wake == WakeOn::at_once)
            return {};
        if (int const input = standard_input_to_watch(wake); input >= 0) {
            wait_for_input(input);
            return {};
        }
        while (m_next_line < m_script.size()) {
            if (m_clock < m_next_line_due) {
                if (deadline && *deadline < m_next_line_due) {
                    m_clock = std::max(m_clock, *deadline);
                    return {};
                }
                m_clock = m_next_line_due;
            }
            if (auto events = carry_out(m_script[m_next_line++]); !events.empty())
                return events;
        }
        if (!deadline)
            throw ProgramExit(0);  // nothing will ever come
        m_clock = std::max(m_clock, *deadline);
        return {};
    }

private:
    // Redirected input: the key script has no part in it, and the clock
    // stands still; only the input or an end request ends the wait.
    void wait_for_input(int input)
    {
        pollfd fds[2] = { { input, POLLIN, 0 }, { end_request_fd(), POLLIN, 0 } };
        while (poll(fds, 2, -1) < 0 && errno == EINTR)
            end_if_requested();
        end_if_requested();
    }

    // One line at its wait point: the keys it presses and releases, which
    // end the wait; `wait` and `snap` let the host go on to the next line.
    DisplayEvents carry_out(KeyScriptLine const& line)
    {
        switch (line.kind) {
        case KeyScriptLine::Kind::wait:
            m_next_line_due = m_clock + std::chrono::duration_cast<HostTime>(line.delay);
            return {};
        case KeyScriptLine::Kind::snap:
            snap(line.snapshot_name);
            return {};
        case KeyScriptLine::Kind::keys:
            break;
        }
        DisplayEvents events;
        for (auto const& action : line.actions) {
            auto const kind = action.kind == KeyAction::Kind::press ? DisplayEvent::Kind::us_key_down
                                                                    : DisplayEvent::Kind::us_key_up;
            events.push_back(DisplayEvent::of(kind, host_key_usage(action.key)));
        }
        return events;
    }

    void write_final_snapshot()
    {
        if (m_final_written)
            return;
        m_final_written = true;
        snap(final_snapshot_name);
    }

    // The page shown, or before the program shows one, a page of colour 0
    // with the default palette, made only when a picture is taken.
    void snap(std::string const& name)
    {
        if (m_snapshot_directory.empty())
            return;
        std::unique_ptr<Page const> const blank = m_page ? nullptr : std::make_unique<Page const>();
        Page const& page = m_page ? *m_page : *blank;
        std::string error;
        if (!write_snapshot(m_snapshot_directory, name, page, m_bells, error))
            std::fprintf(stderr, "zembriol: cannot write the picture \"%s\": %s\n", shown_value(name).c_str(),
                shown_value(error).c_str());
    }

    KeyScript m_script;
    std::size_t m_next_line { 0 };
    HostTime m_next_line_due { 0 };
    HostTime m_clock { 0 };
    std::string m_snapshot_directory;
    UnseenPixels m_unseen;
    Page const* m_page { nullptr };
    int m_bells { 0 };
    bool m_final_written { false };
};

}

std::unique_ptr<HostBase> make_headless_host(HostBase::Options options, HeadlessSettings settings)
{
    KeyScript script;
    if (!settings.key_script_path.empty())
        script = load_key_script(settings.key_script_path);
    return make_scripted_headless_host(std::move(options), std::move(script), std::move(settings.snapshot_directory));
}

std::unique_ptr<HostBase> make_scripted_headless_host(
    HostBase::Options options, KeyScript script, std::string snapshot_directory, UnseenPixels unseen)
{
    return std::make_unique<HeadlessHost>(std::move(options), std::move(script), std::move(snapshot_directory), unseen);
}

}
