#include "platform/text/text_host.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <utility>

#include "ground/run_time_error.h"
#include "platform/shared/host_clock.h"
#include "platform/shared/poll_timeout.h"
#include "platform/text/page_teletype.h"

namespace zembriol {

namespace {

using Clock = HostClock::Clock;

// The terminal is left in the mode it has, its own line mode: it echoes
// and edits what is typed and hands over a line at Enter.
class TextHost final : public HostBase {
public:
    TextHost(Options options, int input_fd, int output_fd)
        : HostBase(std::move(options))
        , m_input_fd(input_fd)
        , m_output_fd(output_fd)
        , m_reads_lines(isatty(input_fd) == 1)
        , m_writes_page(isatty(output_fd) == 1)
    {
    }

    StartupDisplay startup_display() override { return { { 1, 1 }, true }; }
    void show_graphics_page(Page const& page) override { m_page = &page; }

    void restore_startup_display() override
    {
        flush_standard_output();
        write_news();
        write_out(m_teletype.finish());
        m_page = nullptr;
    }

    void beep() override { write_out("\a"); }
    HostTime now() override { return m_clock.now(); }

    DisplayEvents wait(std::optional<HostTime> deadline, WakeOn wake) override
    {
        flush_standard_output();
        end_if_requested();
        if (wake == WakeOn::at_once)
            return {};
        write_news();
        // A line is taken only when the program waits for the user with no
        // time limit: one typed during a pause waits in the terminal for
        // the prompt after it, so that no text shown meanwhile goes by
        // unwritten.
        auto const until = m_clock.moment(deadline);
        int const input = standard_input_to_watch(wake);
        DisplayEvents events;
        for (;;) {
            if (wait_once(until, input, !deadline, events) || (until && Clock::now() >= *until))
                return events;
        }
    }

private:
    // One poll of the terminal's lines (when taken), the end request and,
    // when watched, standard input. True when a line came (its keys in
    // `events`) or standard input has something.
    bool wait_once(std::optional<Clock::time_point> until, int input, bool take_line, DisplayEvents& events)
    {
        // clang-format off
        pollfd fds[3] = {
            { m_reads_lines && take_line ? m_input_fd : -1, POLLIN, 0 },
            { end_request_fd(), POLLIN, 0 },
            { input, POLLIN, 0 },
        };
        // clang-format on
        int const ready = poll(fds, 3, poll_timeout(Clock::now(), until));
        end_if_requested();
        if (ready < 0)
            return errno != EINTR;  // a failing poll must not become a busy loop
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR))
            return read_line(events);
        return fds[2].revents != 0;
    }

    bool read_line(DisplayEvents& events)
    {
        char bytes[512];
        auto const got = read(m_input_fd, bytes, sizeof bytes);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            return false;
        if (got <= 0)
            throw ProgramExit(0);  // the end of the terminal's input (Ctrl+D): as a closed window
        m_line.append(bytes, static_cast<std::size_t>(got));
        auto const end = m_line.find('\n');
        if (end == std::string::npos)
            return false;
        auto line = m_line.substr(0, end);
        m_line.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Typed before the prompt was written, its echo came before it:
        // the prompt's line is still open.
        if (!m_typed_before_prompt)
            m_teletype.line_entered();
        m_typed_before_prompt = !m_line.empty();
        // A line at a line entry is typed into it; at a wait for a key,
        // any line is that key.
        events.push_back(DisplayEvent::with_text(
            DisplayEvent::Kind::text_pasted, m_page && m_page->cursor_shown ? line + "\r" : std::string("\r")));
        return true;
    }

    void write_news()
    {
        if (!m_page)
            return;
        auto const news = m_teletype.update(*m_page);
        if (news.empty())
            return;
        m_typed_before_prompt = !m_line.empty() || line_waiting();
        write_out(news);
    }

    bool line_waiting() const
    {
        pollfd input { m_reads_lines ? m_input_fd : -1, POLLIN, 0 };
        return poll(&input, 1, 0) > 0;
    }

    void write_out(std::string_view bytes) const
    {
        if (!m_writes_page)
            return;
        while (!bytes.empty()) {
            auto const written = write(m_output_fd, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return;  // the terminal went away: nothing is left to show it to
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    }

    int m_input_fd;
    int m_output_fd;
    bool m_reads_lines;
    bool m_writes_page;
    HostClock const m_clock;
    Page const* m_page { nullptr };
    PageTeletype m_teletype;
    std::string m_line;  // typed, not yet ended
    bool m_typed_before_prompt { false };  // the next line was typed before the latest text was written
};

}

std::unique_ptr<HostBase> make_text_host(HostBase::Options options)
{
    int const input_fd = options.standard_input_fd, output_fd = options.standard_output_fd;
    return std::make_unique<TextHost>(std::move(options), input_fd, output_fd);
}

}
