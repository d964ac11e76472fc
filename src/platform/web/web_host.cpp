#include "platform/web/web_host.h"

#include <cmath>
#include <string>
#include <utility>

#include "keyboard/host_key_codes.h"
#include "platform/web/offered_text.h"
#include "platform/web/web_bridge.h"
#include "platform/web/web_screen.h"
#include "platform/web/web_text_mirror.h"

namespace zembriol {

namespace {

class WebHost final : public HostBase {
public:
    WebHost()
        : HostBase(Options {})
        , m_start(web::now_milliseconds())
    {
    }
    ~WebHost() override { offer_printed(); }
    WebHost(WebHost const&) = delete;
    WebHost& operator=(WebHost const&) = delete;

    StartupDisplay startup_display() override { return { { 1, 1 }, true }; }
    void show_graphics_page(Page const& page) override
    {
        m_screen.open(page);
        m_screen.present();
        m_text.open(page);
    }
    void restore_startup_display() override
    {
        m_screen.close();
        m_text.close();
    }
    void beep() override { web::beep(); }

    HostTime now() override
    {
        auto const elapsed = web::now_milliseconds() - m_start;
        return HostTime { static_cast<long long>(elapsed * 1000.0) };
    }

    // Standard input is the page's keyboard here, so every wait is for keys.
    DisplayEvents wait(std::optional<HostTime> deadline, WakeOn wake) override
    {
        flush_standard_output();
        if (wake == WakeOn::at_once)
            return {};
        offer_printed();
        m_screen.present();
        m_text.present();
        DisplayEvents events;
        take_key_events(events);
        while (events.empty()) {
            double milliseconds = -1;
            if (deadline) {
                auto const left = *deadline - now();
                if (left.count() <= 0)
                    break;
                // Rounded up, so that the wait never ends just short of the deadline.
                milliseconds = std::ceil(static_cast<double>(left.count()) / 1000.0);
            }
            web::wait(milliseconds);
            take_key_events(events);
        }
        return events;
    }

    // The page is the console: there is nothing to redirect in a browser.
    StandardHandles standard_handles() override { return { true, true }; }

    bool write_printer(std::uint8_t byte) override
    {
        m_printed += printed_utf8(byte);
        return true;
    }

private:
    // The printer echo goes to the page at each wait, not byte by byte:
    // the page can show nothing new before the program waits anyway.
    void offer_printed()
    {
        if (!m_printed.empty())
            m_printer.append(std::exchange(m_printed, {}));
    }

    // Every key event the page queued since the last look, each one pump.
    static void take_key_events(DisplayEvents& events)
    {
        for (auto event = web::next_key_event(); event.kind != web::KeyEvent::Kind::none; event = web::next_key_event())
            handle(event, events);
    }

    static void handle(web::KeyEvent const& event, DisplayEvents& events)
    {
        using Kind = web::KeyEvent::Kind;
        auto const* code = host_key_code_named(event.code);
        std::uint16_t const usage = code ? code->usage : 0;  // 0: a key the PC keyboard lacks
        switch (event.kind) {
        case Kind::down:
        case Kind::repeat:
            events.push_back(DisplayEvent::key_pressed(usage, event.kind == Kind::repeat));
            if (!event.text.empty())
                events.push_back(DisplayEvent::with_text(DisplayEvent::Kind::text_typed, event.text));
            break;
        case Kind::up:
            events.push_back(DisplayEvent::of(DisplayEvent::Kind::key_up, usage));
            break;
        case Kind::focus_lost:
            events.push_back(DisplayEvent::of(DisplayEvent::Kind::focus_lost));
            break;
        case Kind::none:
            break;
        }
        events.push_back(DisplayEvent::of(DisplayEvent::Kind::pump_end));
    }

    double m_start;
    WebScreen m_screen;
    WebTextMirror m_text;
    OfferedText m_printer { "printer", "Printer echo", "zembriol-printer.txt" };
    std::string m_printed;  // echoed since the last wait
};

}

std::unique_ptr<HostBase> make_web_host() { return std::make_unique<WebHost>(); }

void show_program_end(int status) { web::program_ended(status); }

}
