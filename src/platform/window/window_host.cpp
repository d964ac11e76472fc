#include "platform/window/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <string_view>
#include <utility>
#include <vector>

#include "ground/run_time_error.h"
#include "platform/shared/host_clock.h"
#include "platform/shared/window_environment.h"
#include "platform/window/window_bell.h"
#include "platform/window/window_keys.h"
#include "platform/window/window_screen.h"
#include "platform/window/window_selection.h"
#include "platform/window/window_wake.h"
#include "platform/window/window_x11.h"
#include "platform/window/x_selection.h"

namespace zembriol {

namespace {

// Without a thread to wake it, the longest one wait on the window's events
// lasts before the host looks at the end requests that signals leave.
constexpr HostTime signal_check_interval = std::chrono::milliseconds { 200 };
// SDL cannot wait on a descriptor of ours: while the program waits for
// redirected standard input, the host looks at it this often.
constexpr HostTime input_check_interval = std::chrono::milliseconds { 50 };

bool real_video_driver(char const* name)
{
    if (!name)
        return false;
    std::string_view const driver { name };
    return driver == "x11" || driver == "wayland";
}

void set_hints()
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the host has its own
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");  // waiting for a key is no reason to keep the screen on
}

// Video up on a real driver; SDL's offscreen and dummy drivers show nothing.
bool start_video()
{
    set_hints();
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    if (real_video_driver(SDL_GetCurrentVideoDriver()))
        return true;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
}

// Milliseconds for one wait: the time left, rounded up so that a wait
// never ends just before its deadline and spins; -1 (no time left out) waits
// until an event comes.
int wait_milliseconds(std::optional<HostTime> left)
{
    if (!left)
        return -1;
    auto const micro = std::max<long long>(left->count(), 0);
    return static_cast<int>((micro + 999) / 1000);
}

// SDL's video, up while the host lives; its end closes every SDL subsystem.
class SdlSession {
public:
    SdlSession() = default;
    ~SdlSession() { SDL_Quit(); }
    SdlSession(SdlSession const&) = delete;
    SdlSession& operator=(SdlSession const&) = delete;
};

class WindowHost final : public HostBase {
public:
    WindowHost(Options options, IndexedImage icon, WindowScale scale)
        : HostBase(std::move(options))
        , m_screen(std::move(icon), scale)
        , m_exit_after_first_frame(environment("ZEMBRIOL_WINDOW_EXIT_AFTER_FIRST_FRAME").value_or("").size() > 0)
    {
        if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11")
            end_when_display_lost();
    }

    StartupDisplay startup_display() override { return { { 1, 1 }, true }; }

    void show_graphics_page(Page const& page) override
    {
        if (!m_screen.open(page))
            throw RunTimeError(error_code::illegal_function_call, FailingStep("window: open the page"));
        m_screen.present(now());
    }

    void restore_startup_display() override { m_screen.close(); }

    void beep() override { m_bell.ring(); }

    HostTime now() override { return m_clock.now(); }

    DisplayEvents wait(std::optional<HostTime> deadline, WakeOn wake) override
    {
        flush_standard_output();
        end_if_requested();
        if (wake == WakeOn::at_once)
            return {};
        // Without a window no key can come: a wait for a key alone would
        // never end (the page could not be shown, say, and the closing
        // prompt waits for its key on the terminal the report went to).
        int const input = standard_input_to_watch(wake);
        if (!m_screen.is_open() && !deadline && input < 0)
            throw ProgramExit(0);
        // The page as the program leaves it is shown as soon as it waits.
        m_screen.present(now(), WindowScreen::Pace::at_once);
        end_if_first_frame_shown();
        for (;;) {
            auto const present_due = m_screen.present(now());
            end_if_first_frame_shown();
            auto const left = time_to_wait(deadline, present_due, input >= 0);
            SDL_Event event {};
            if (SDL_WaitEventTimeout(&event, wait_milliseconds(left)) == 1)
                handle_pump(event);
            end_if_requested();
            if (!m_events.empty() || (input >= 0 && readable_now(input)))
                break;
            if (deadline && now() >= *deadline)
                break;
        }
        m_screen.present(now());
        end_if_first_frame_shown();
        return std::exchange(m_events, {});
    }

private:
    // A measurement aid: with ZEMBRIOL_WINDOW_EXIT_AFTER_FIRST_FRAME set, the
    // program ends as a closed window ends it as soon as the window shows
    // the page the program waits on, so that the time to its first screen
    // can be taken.
    void end_if_first_frame_shown() const
    {
        if (m_exit_after_first_frame && m_screen.up_to_date())
            throw ProgramExit(0);
    }

    // How long one wait on the window's events may last; nullopt: until an
    // event comes.
    std::optional<HostTime> time_to_wait(
        std::optional<HostTime> deadline, std::optional<HostTime> present_due, bool watching_input)
    {
        auto const at = now();
        std::optional<HostTime> left;
        auto const at_most = [&left](HostTime limit) { left = left ? std::min(*left, limit) : limit; };
        if (watching_input)
            at_most(input_check_interval);
        if (!m_wake.watching())
            at_most(signal_check_interval);
        if (deadline)
            at_most(*deadline - at);
        if (present_due)
            at_most(*present_due - at);
        return left;
    }

    // One event, and every event already queued behind it: a key press
    // meets the text that came with it.
    void handle_pump(SDL_Event const& first)
    {
        auto const before = m_events.size();
        handle(first);
        SDL_Event event {};
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
            handle(event);
        if (m_events.size() != before)
            m_events.push_back(DisplayEvent::of(DisplayEvent::Kind::pump_end));
    }

    void handle(SDL_Event const& event)
    {
        switch (event.type) {
        case SDL_QUIT:
            throw ProgramExit(0);
        case SDL_WINDOWEVENT:
            handle_window_event(event.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            handle_key(event);
            break;
        case SDL_MOUSEBUTTONDOWN:
            m_selection.button_down(event.button);
            paste_for_button(event.button);
            break;
        case SDL_MOUSEBUTTONUP:
            m_selection.button_up(event.button);
            break;
        case SDL_MOUSEMOTION:
            m_selection.motion(event.motion);
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            m_screen.textures_lost();
            break;
        default:
            break;
        }
    }

    void handle_key(SDL_Event const& event)
    {
        switch (event.type) {
        case SDL_KEYDOWN:
            m_selection.key_typed();
            if (is_fullscreen_toggle(event.key))
                m_screen.toggle_fullscreen();
            m_events.push_back(window_key_down(event.key));
            break;
        case SDL_KEYUP:
            m_events.push_back(window_key_up(event.key));
            break;
        default:
            m_events.push_back(window_text_input(event.text.text));
            break;
        }
    }

    void handle_window_event(SDL_WindowEvent const& event)
    {
        if (event.windowID != m_screen.window_id())
            return;
        switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            throw ProgramExit(0);
        case SDL_WINDOWEVENT_FOCUS_LOST:
            m_events.push_back(DisplayEvent::of(DisplayEvent::Kind::focus_lost));
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            m_screen.redraw();
            break;
        default:
            break;
        }
    }

    // The middle button pastes the primary selection, the right button the
    // clipboard: the PC keyboard keeps every key of its own.
    void paste_for_button(SDL_MouseButtonEvent const& button)
    {
        if (button.windowID != m_screen.window_id())
            return;
        if (button.button != SDL_BUTTON_MIDDLE && button.button != SDL_BUTTON_RIGHT)
            return;
        auto const text = selection_text(SDL_GetWindowFromID(button.windowID), button.button == SDL_BUTTON_RIGHT);
        if (!text)
            return;
        auto paste = DisplayEvent::with_text(DisplayEvent::Kind::text_pasted, *text);
        paste.ahead_of_keys = true;
        m_events.push_back(std::move(paste));
    }

    // The clipboard or the primary selection, however large: read from X
    // itself where the window is on X, else through SDL. Nullopt for none;
    // one the owner would not hand over rings the bell.
    std::optional<std::string> selection_text(SDL_Window* window, bool clipboard)
    {
        auto read = read_x_selection(window, clipboard, longest_selection);
        switch (read.outcome) {
        case SelectionText::Outcome::read:
            if (read.text.empty())
                return std::nullopt;
            return std::move(read.text);
        case SelectionText::Outcome::none:
            return std::nullopt;
        case SelectionText::Outcome::unreadable:
            m_bell.ring();
            return std::nullopt;
        case SelectionText::Outcome::not_x:
            break;
        }
        return sdl_text(clipboard ? SDL_GetClipboardText() : SDL_GetPrimarySelectionText());
    }

    // More than a paste can need, even if much of it types nothing.
    static constexpr std::size_t longest_selection = 64 * 1024 * 1024;

    // A text SDL handed over, freed here; nullopt for none.
    static std::optional<std::string> sdl_text(char* text)
    {
        if (!text)
            return std::nullopt;
        std::string copy { text };
        SDL_free(text);
        if (copy.empty())
            return std::nullopt;
        return copy;
    }

    static bool is_fullscreen_toggle(SDL_KeyboardEvent const& key)
    {
        bool const enter = key.keysym.scancode == SDL_SCANCODE_RETURN || key.keysym.scancode == SDL_SCANCODE_KP_ENTER;
        return enter && key.repeat == 0 && (key.keysym.mod & KMOD_ALT) != 0;
    }

    SdlSession m_session;  // first made, last gone
    HostClock const m_clock;
    WindowScreen m_screen;
    WindowSelection m_selection { m_screen };
    WindowBell m_bell;
    WindowWake m_wake { end_request_fd() };
    DisplayEvents m_events;  // what this wait saw of the keyboard
    bool m_exit_after_first_frame { false };
};

}

bool window_display_available() { return window_environment_present() && start_video(); }

std::unique_ptr<HostBase> make_window_host(HostBase::Options options, IndexedImage icon, WindowScale scale)
{
    if (!start_video())
        return nullptr;
    return std::make_unique<WindowHost>(std::move(options), std::move(icon), scale);
}

}
