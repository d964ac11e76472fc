#include "platform/terminal/terminal_host.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <unistd.h>
#include <utility>

#include "ground/environment.h"
#include "ground/run_time_error.h"
#include "platform/shared/host_clock.h"
#include "platform/shared/poll_timeout.h"
#include "platform/terminal/linux_console.h"
#include "platform/terminal/terminal_device.h"
#include "platform/terminal/terminal_input.h"
#include "platform/terminal/terminal_screen.h"
#include "platform/terminal/terminal_sequences.h"

namespace zembriol {

namespace {

using Clock = HostClock::Clock;

// A lone ESC is the Esc key once this long has passed without the rest of
// a sequence.
constexpr auto escape_timeout = std::chrono::milliseconds(50);
// A paste whose closing sequence has not come after this much silence is
// over: the keys are the keyboard's again.
constexpr auto paste_silence = std::chrono::milliseconds(300);
// How long start-up waits for the terminal to answer its queries.
constexpr auto answer_timeout = std::chrono::milliseconds(250);
// Kitty keyboard flags: disambiguate (1), report event types (2),
// alternate keys (4), all keys as escape codes (8, which gives the releases
// of the character keys too).
constexpr int kitty_flags = 1 | 2 | 4 | 8;

class TerminalHost final : public HostBase {
public:
    TerminalHost(Options options, std::unique_ptr<TerminalDevice> device, ColorMode color_mode, CharacterSet characters)
        : HostBase(std::move(options))
        , m_device(std::move(device))
        , m_screen(color_mode, characters)
    {
        m_device->enter_raw_mode();
        if (m_device->shows_screen())
            ask_terminal();
        m_device->enter_screen(m_kitty ? kitty_flags : 0);
        m_size = m_device->size();
    }

    ~TerminalHost() override { m_device->give_back(); }

    StartupDisplay startup_display() override { return { m_startup_cursor, true }; }

    void show_graphics_page(Page const& page) override
    {
        if (!m_device->taken()) {
            m_device->enter_raw_mode();
            m_device->enter_screen(m_kitty ? kitty_flags : 0);
            forget_screen();
        }
        m_page = &page;
    }

    void restore_startup_display() override
    {
        // What the program wrote goes to the screen it wrote it on.
        flush_standard_output();
        if (!m_pending.empty())
            m_device->write_all(std::exchange(m_pending, {}));
        m_page = nullptr;
        m_device->give_back();
        forget_screen();
    }

    void beep() override { m_pending += terminal_sequence::bell; }

    HostTime now() override { return m_clock.now(); }

    DisplayEvents wait(std::optional<HostTime> deadline, WakeOn wake) override
    {
        flush_standard_output();
        end_if_requested();
        if (wake == WakeOn::at_once)
            return {};
        take(std::exchange(m_early_events, {}));
        if (!m_events.empty())
            return std::exchange(m_events, {});
        present();
        auto const until = m_clock.moment(deadline);
        int const input = standard_input_to_watch(wake);
        for (;;) {
            if (wait_once(until, input) || (until && Clock::now() >= *until))
                return std::exchange(m_events, {});
        }
    }

private:
    // One poll of the keys, the end request, the resize pipe and, when
    // watched, standard input. True when the keyboard has events or
    // standard input has something.
    bool wait_once(std::optional<Clock::time_point> until, int input)
    {
        auto const now = Clock::now();
        auto wake = until;
        if (auto const unfinished_end = end_of_unfinished_input()) {
            wake = wake ? std::min(*wake, *unfinished_end) : *unfinished_end;
        }
        // clang-format off
        pollfd fds[4] = {
            { m_device->input_fd(), POLLIN, 0 },
            { end_request_fd(), POLLIN, 0 },
            { m_device->wake_fd(), POLLIN, 0 },
            { input, POLLIN, 0 },
        };
        // clang-format on
        int const ready = poll(fds, 4, poll_timeout(now, wake));
        end_if_requested();
        if (ready < 0)
            return errno != EINTR;  // a failing poll must not become a busy loop
        if (fds[2].revents & POLLIN) {
            m_device->drain_wake_fd();
            m_size = m_device->size();
            forget_screen();
            present();
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR))
            return read_keys() || fds[3].revents != 0;
        if (fds[3].revents != 0)
            return true;
        if (auto const unfinished_end = end_of_unfinished_input(); unfinished_end && Clock::now() >= *unfinished_end)
            return take(m_decoder.flush());
        return false;
    }

    // When the decoder stops waiting for the rest of what it holds: an
    // unfinished sequence after the Esc timeout, a paste after a silence.
    std::optional<Clock::time_point> end_of_unfinished_input() const
    {
        if (m_decoder.in_paste())
            return m_last_input + paste_silence;
        if (m_decoder.pending())
            return m_last_input + escape_timeout;
        return std::nullopt;
    }

    bool read_keys()
    {
        char bytes[512];
        auto const got = read(m_device->input_fd(), bytes, sizeof bytes);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            return false;
        if (got <= 0)
            throw ProgramExit(0);  // the terminal went away: end as a closed window does
        m_last_input = Clock::now();
        return take(m_decoder.feed({ bytes, static_cast<std::size_t>(got) }));
    }

    // The keys, characters and pastes among the terminal's events, for the
    // keyboard. True when there was one.
    bool take(std::vector<TerminalEvent> const& events)
    {
        bool taken = false;
        for (auto const& event : events) {
            if (auto display_event = for_keyboard(event)) {
                m_events.push_back(std::move(*display_event));
                taken = true;
            }
        }
        return taken;
    }

    // The page as it stands, or the part of it that fits; at most one write.
    void present()
    {
        std::string out = std::exchange(m_pending, {});
        if (m_page && m_device->taken() && m_device->shows_screen()
            && (!m_screen_current || m_page->generation != m_shown_generation)) {
            m_screen.render(*m_page, m_size, out);
            m_shown_generation = m_page->generation;
            m_screen_current = true;
        }
        if (!out.empty())
            m_device->write_all(out);
    }

    void forget_screen()
    {
        m_screen.forget();
        m_screen_current = false;
    }

    // The cursor position, whether the kitty keyboard protocol is there, and
    // the device attributes, whose answer (every terminal gives one) ends
    // the wait. Keys typed meanwhile are kept for the first wait.
    void ask_terminal()
    {
        std::string out { terminal_sequence::report_cursor_position };
        out += terminal_sequence::query_keyboard_flags;
        out += terminal_sequence::query_device_attributes;
        m_decoder.expect_cursor_position(true);
        m_device->write_all(out);
        Answers answers;
        auto const until = Clock::now() + answer_timeout;
        while (!answers.attributes) {
            pollfd keys { m_device->input_fd(), POLLIN, 0 };
            int const ready = poll(&keys, 1, poll_timeout(Clock::now(), until));
            if (ready == 0 || (ready < 0 && errno != EINTR))
                break;
            if (ready < 0)
                continue;
            char bytes[256];
            auto const got = read(m_device->input_fd(), bytes, sizeof bytes);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;  // no terminal to answer
            for (auto const& event : m_decoder.feed({ bytes, static_cast<std::size_t>(got) }))
                take_answer(event, answers);
        }
        // A late cursor answer must not be read as a key.
        m_decoder.expect_cursor_position(!answers.attributes && !answers.cursor);
        m_decoder.set_kitty_events(m_kitty);
    }

    struct Answers {
        bool cursor { false };
        bool attributes { false };
    };

    void take_answer(TerminalEvent const& event, Answers& answers)
    {
        switch (event.kind) {
        case TerminalEvent::Kind::cursor_position:
            m_startup_cursor = { event.row, event.column };
            answers.cursor = true;
            break;
        case TerminalEvent::Kind::keyboard_flags:
            m_kitty = true;
            break;
        case TerminalEvent::Kind::device_attributes:
            answers.attributes = true;
            break;
        default:
            m_early_events.push_back(event);
            break;
        }
    }

    std::unique_ptr<TerminalDevice> m_device;
    TerminalInputDecoder m_decoder;
    TerminalScreen m_screen;
    HostClock const m_clock;
    Clock::time_point m_last_input {};
    TerminalSize m_size {};
    Page const* m_page { nullptr };
    std::uint64_t m_shown_generation { 0 };
    bool m_screen_current { false };
    bool m_kitty { false };
    TextCell m_startup_cursor {};
    std::vector<TerminalEvent> m_early_events;  // typed while start-up asked the terminal
    DisplayEvents m_events;  // what this wait saw of the keyboard
    std::string m_pending;  // bells not yet written
};

}

bool terminal_type_usable(std::string_view term) { return !term.empty() && term != "dumb"; }

std::unique_ptr<HostBase> make_terminal_host(HostBase::Options options)
{
    auto device = TerminalDevice::open(options.standard_input_fd, options.standard_output_fd);
    if (!device)
        return nullptr;
    auto mode = color_mode_from(environment_variable("COLORTERM"));
    auto const lc_all = environment_variable("LC_ALL");
    auto const lc_ctype = environment_variable("LC_CTYPE");
    auto const lang = environment_variable("LANG");
    auto const c_string = [](std::optional<std::string> const& value) { return value ? value->c_str() : nullptr; };
    auto characters = character_set_from(c_string(lc_all), c_string(lc_ctype), c_string(lang));
    if (names_linux_console(environment_variable("TERM").value_or(""))) {
        mode = ColorMode::linux_console;
        if (characters == CharacterSet::utf8)
            characters = CharacterSet::linux_console;
    }
    return std::make_unique<TerminalHost>(std::move(options), std::move(device), mode, characters);
}

}
