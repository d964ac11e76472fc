#include "platform/web/web_host.h"

#include <cmath>
#include <string>
#include <utility>

#include "keyboard/host_key_codes.h"
#include "platform/shared/mouse_selection.h"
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
        m_screen.show_selection(m_mouse.selection());
    }
    ~WebHost() override { offer_printed(); }
    WebHost(WebHost const&) = delete;
    WebHost& operator=(WebHost const&) = delete;

    StartupDisplay startup_display() override { return { { 1, 1 }, true }; }
    // The page is drawn to the canvas at the next wait: the browser shows
    // nothing before the program waits, so a picture of the page as it
    // opens (blank) would be replaced before anyone could see it.
    void show_graphics_page(Page const& page) override
    {
        m_screen.open(page);
        m_text.open(page);
    }
    void restore_startup_display() override
    {
        m_screen.close();
        m_text.close();
    }
    // Bells rung faster than one sounds (a flood of keys into a full
    // queue) are one bell: the page is not asked for each.
    void beep() override
    {
        auto const now = web::now_milliseconds();
        if (now - m_last_bell < bell_ms)
            return;
        m_last_bell = now;
        web::beep();
    }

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
        present_text();
        yield_if_due();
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
            m_last_yield = web::now_milliseconds();
            take_key_events(events);
            m_screen.present();  // a selection drawn meanwhile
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

    // The events the page queued since the last look, each key one pump:
    // at most a batch of them, the rest left for the next wait, so that a
    // flood is worked through in batches with the browser's turns between.
    // The mouse's events are the selection's, and give the program nothing.
    void take_key_events(DisplayEvents& events)
    {
        using Kind = web::KeyEvent::Kind;
        for (int taken = 0; taken < batch_events; ++taken) {
            auto const event = web::next_key_event();
            if (event.kind == Kind::none)
                break;
            if (event.kind == Kind::mouse_down || event.kind == Kind::mouse_move || event.kind == Kind::mouse_up)
                handle_mouse(event);
            else
                handle(event, events);
        }
    }

    // The left button on the canvas: copying out.
    void handle_mouse(web::KeyEvent const& event)
    {
        using Kind = web::KeyEvent::Kind;
        Page const* page = m_screen.page();
        if (!page)
            return;
        if (event.kind == Kind::mouse_down)
            m_mouse.press(*page, event.x, event.y, event.clicks);
        else if (event.kind == Kind::mouse_move)
            m_mouse.drag(event.x, event.y);
        else if (auto const text = m_mouse.release(*page))
            web::copy_text(*text);
    }

    // Reading the whole page for its first text is the longest step of the
    // first present, so the picture goes to the screen first. The program
    // is suspended meanwhile: the page, and so the text, stays the same.
    void present_text()
    {
        if (m_text.first_due()) {
            web::yield_until_drawn();
            m_last_yield = web::now_milliseconds();
        }
        m_text.present();
    }

    // While keys queue faster than the program takes them, every wait ends
    // at once and the browser gets no turn to paint or to take more input:
    // give it one whenever the last was longer ago than a frame's budget,
    // with the page as it is now.
    void yield_if_due()
    {
        if (web::now_milliseconds() - m_last_yield < yield_interval_ms)
            return;
        m_screen.present();
        web::yield_to_page();
        m_last_yield = web::now_milliseconds();
    }

    static constexpr int batch_events = 64;
    static constexpr double bell_ms = 150;
    static constexpr double yield_interval_ms = 25;

    void handle(web::KeyEvent const& event, DisplayEvents& events)
    {
        using Kind = web::KeyEvent::Kind;
        auto const* code = host_key_code_named(event.code);
        std::uint16_t const usage = code ? code->usage : 0;  // 0: a key the PC keyboard lacks
        switch (event.kind) {
        case Kind::down:
        case Kind::repeat:
            m_mouse.key_typed();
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
        case Kind::text:
            // An input method's or a soft keyboard's text, with no key before it.
            m_mouse.key_typed();
            events.push_back(DisplayEvent::with_text(DisplayEvent::Kind::text_typed, event.text));
            break;
        case Kind::paste:
            events.push_back(DisplayEvent::with_text(DisplayEvent::Kind::text_pasted, event.text));
            break;
        default:
            break;
        }
        events.push_back(DisplayEvent::of(DisplayEvent::Kind::pump_end));
    }

    double m_start;
    double m_last_yield { m_start };
    double m_last_bell { -bell_ms };
    WebScreen m_screen;
    WebTextMirror m_text;
    MouseSelection m_mouse;
    OfferedText m_printer { "printer", "Printer echo", "zembriol-printer.txt" };
    std::string m_printed;  // echoed since the last wait
};

}

std::unique_ptr<HostBase> make_web_host() { return std::make_unique<WebHost>(); }

void show_program_end(int status) { web::program_ended(status); }

}
