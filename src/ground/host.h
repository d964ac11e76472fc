#pragma once

// The ground layer (src/ground/): what every layer stands on. The host
// interface (this file), the run-time error and program-end types, source
// locations, the message table, the page and its cells, reading
// text back from the page, the Single type, code page 437, UTF-8 and the
// font. It includes no other folder of src/.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ground/page.h"

namespace zembriol {

// One keystroke as the keyboard services queue it.
struct Keystroke {
    std::uint8_t character { 0 };
    std::uint8_t scan_code { 0 };
    bool operator==(Keystroke const&) const = default;
};

// Shift-state bits at a raw key event (the keyboard flags byte).
namespace shift_bit {
inline constexpr std::uint8_t right_shift = 0x01;
inline constexpr std::uint8_t left_shift = 0x02;
inline constexpr std::uint8_t ctrl = 0x04;
inline constexpr std::uint8_t alt = 0x08;
inline constexpr std::uint8_t scroll_lock = 0x10;
inline constexpr std::uint8_t num_lock = 0x20;
inline constexpr std::uint8_t caps_lock = 0x40;
inline constexpr std::uint8_t insert = 0x80;
}

// The host's clock: time since the program started. The system timer ticks
// at 1193182/65536 per second of it.
using HostTime = std::chrono::microseconds;

constexpr std::uint32_t ticks_at(HostTime time)
{
    return static_cast<std::uint32_t>(static_cast<unsigned long long>(time.count()) * 1193182ULL / 65536000000ULL);
}

// The first moment at which the tick count reaches `tick`.
constexpr HostTime time_of_tick(std::uint32_t tick)
{
    return HostTime { static_cast<long long>(
        (static_cast<unsigned long long>(tick) * 65536000000ULL + 1193181ULL) / 1193182ULL) };
}

// What a wait ends on besides its deadline. `at_once`: the wait only
// flushes standard output and honours a request to end, then returns (the
// keyboard has keys of its own to type, from a paste).
enum class WakeOn { keys, keys_or_standard_input, at_once };

// The shift keys a key wants held (a terminal reports them with the key).
struct KeyModifiers {
    bool shift { false };
    bool ctrl { false };
    bool alt { false };
    bool operator==(KeyModifiers const&) const = default;
};

// One thing a display saw of the keyboard during a wait. Keys are named by
// their host key code, the USB HID keyboard usage.
struct DisplayEvent {
    enum class Kind {
        key_down,  // a key went down (`repeat`: again, held); its text may follow
        key_up,
        text_typed,  // the text the user's layout gave the key before it, or an input method's
        pump_end,  // the end of one batch of the display's events: a key down still waiting for its text has none
        text_pasted,
        focus_lost,  // every key still held is let go
        us_key_down,  // a key of the US keycaps pressed as it is, no text with it (a key script)
        us_key_up,
        chord,  // a key with the shift keys it wants held (a terminal)
        character,  // a code page 437 character that no key types (a terminal)
    };
    // A chord's tap is a press and release in one; press, repeat and release come apart.
    enum class Action { tap, press, repeat, release };

    Kind kind { Kind::key_down };
    std::uint16_t key { 0 };  // the host key code
    bool repeat { false };
    std::string text;  // text_typed, text_pasted: UTF-8
    Action action { Action::tap };  // chord
    KeyModifiers modifiers;  // chord
    std::uint32_t chord_id { 0 };  // chord: pairs a release with its press
    std::optional<bool> num_lock;  // chord: a keypad key, the Num Lock state it was typed in
    std::uint8_t character { 0 };  // character: a code page 437 code
    // text_pasted: typed as soon as the paste in progress is, ahead of the
    // keys that came meanwhile (a window's paste by the mouse); otherwise
    // it waits behind them.
    bool ahead_of_keys { false };
    bool operator==(DisplayEvent const&) const = default;

    static DisplayEvent of(Kind kind, std::uint16_t key = 0)
    {
        DisplayEvent event;
        event.kind = kind;
        event.key = key;
        return event;
    }
    static DisplayEvent key_pressed(std::uint16_t key, bool repeat)
    {
        auto event = of(Kind::key_down, key);
        event.repeat = repeat;
        return event;
    }
    static DisplayEvent with_text(Kind kind, std::string text)
    {
        auto event = of(kind);
        event.text = std::move(text);
        return event;
    }
    static DisplayEvent chord_of(
        std::uint16_t key, Action action, KeyModifiers modifiers, std::uint32_t id, std::optional<bool> num_lock)
    {
        auto event = of(Kind::chord, key);
        event.action = action;
        event.modifiers = modifiers;
        event.chord_id = id;
        event.num_lock = num_lock;
        return event;
    }
    static DisplayEvent character_of(std::uint8_t code)
    {
        auto event = of(Kind::character);
        event.character = code;
        return event;
    }
};
using DisplayEvents = std::vector<DisplayEvent>;

// One take from standard input when it is not the console.
struct InputByte {
    enum class Kind { byte, none_yet, ended };
    Kind kind { Kind::ended };
    std::uint8_t byte { 0 };
    bool operator==(InputByte const&) const = default;
};

// The display the program finds at start-up.
struct StartupDisplay {
    TextCell cursor { 1, 1 };  // where its cursor stands
    bool graphics_page { true };  // whether it can show the 640x480 page
    bool operator==(StartupDisplay const&) const = default;
};

// Whether standard input and output are the console, or redirected.
struct StandardHandles {
    bool input_is_console { true };
    bool output_is_console { true };
    bool operator==(StandardHandles const&) const = default;
};

struct SystemVersion {
    int major { 0 };
    int minor { 0 };
};

// Everything the system asks of the machine. Only src/platform/ implements
// it; nothing above it knows which display is behind it. The keyboard is
// not the display's: a wait hands back what the display saw of it, and the
// keyboard model above is fed with that.
class Host {
public:
    virtual ~Host() = default;

    // Display. What it was at start-up: asked then, and again before each
    // switch to the graphics page.
    virtual StartupDisplay startup_display() = 0;
    // Switches to the 640x480 page: from now on the host shows this page,
    // presenting it when its generation moved.
    virtual void show_graphics_page(Page const& page) = 0;
    // Whether the page's pixels may be looked at (shown, pictured, read by
    // whoever holds the page); when not, the console may put off writing
    // them until something reads them. Asked once, when the console is made.
    virtual bool page_seen() const { return true; }
    // Back to the text display found at start-up, cleared.
    virtual void restore_startup_display() = 0;
    virtual void beep() = 0;

    // Time.
    virtual HostTime now() = 0;
    std::uint32_t tick_count() { return ticks_at(now()); }
    // Blocks until something happened (the display saw keys, text or a
    // lost focus, handed back in order; or, when asked, standard input has
    // a byte or its end) or the deadline came, after showing the page and
    // flushing standard output; meanwhile the display handles its own
    // events (redraws, a closed window). Without a deadline it waits for
    // such an event only. It may also come back with nothing. Throws
    // ProgramExit when the user ends the program from outside (window
    // closed, signal, key script used up while the program waits without
    // a deadline). Every wait of the program comes here.
    virtual DisplayEvents wait(std::optional<HostTime> deadline, WakeOn wake) = 0;
    DisplayEvents wait_for_event(std::optional<HostTime> deadline) { return wait(deadline, WakeOn::keys); }

    // Standard handles.
    virtual StandardHandles standard_handles() = 0;
    virtual void write_standard_output(std::string_view bytes) = 0;  // buffered
    // Writes out what standard output holds, as every wait does first; the
    // exit sequence calls it last. A host that does not buffer keeps this.
    virtual void flush_standard_output() { }
    // Never waits: a byte, none yet (wait with WakeOn::keys_or_standard_input),
    // or the end of the input, for good.
    virtual InputByte take_standard_input() = 0;

    // Printer and operating system.
    virtual bool write_printer(std::uint8_t byte) = 0;  // false when refused
    virtual SystemVersion system_version() = 0;
    virtual std::optional<std::string> environment(std::string_view name) = 0;
};

}
