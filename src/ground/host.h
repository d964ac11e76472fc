#pragma once

// The ground layer (src/ground/): what every layer stands on. The host
// interface (this file), the run-time error and program-end types, source
// locations, the message table, the page and its cells, reading
// text back from the page, the Single type, code page 437, UTF-8 and the
// font. It includes no other folder of src/.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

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

enum class RawKeyVerdict { pass_on, swallow };

// Sees every raw scan-code byte (make, break and prefix bytes) before the
// keyboard services do; the shift state is the one in force before the byte.
using RawKeyHook = std::function<RawKeyVerdict(std::uint8_t byte, std::uint8_t shift_flags)>;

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

// What a wait ends on besides its deadline.
enum class WakeOn { keys, keys_or_standard_input };

// One take from standard input when it is not the console.
struct InputByte {
    enum class Kind { byte, none_yet, ended };
    Kind kind { Kind::ended };
    std::uint8_t byte { 0 };
    bool operator==(InputByte const&) const = default;
};

struct SystemVersion {
    int major { 0 };
    int minor { 0 };
};

// Everything the system asks of the machine. Only src/platform/ implements
// it; nothing above it knows which display is behind it.
class Host {
public:
    virtual ~Host() = default;

    // Display.
    virtual bool can_show_graphics_page() = 0;
    // Switches to the 640x480 page: from now on the host shows this page,
    // presenting it when its generation moved.
    virtual void show_graphics_page(Page const& page) = 0;
    // Back to the text display found at start-up, cleared.
    virtual void restore_startup_display() = 0;
    // The cursor position the start-up display had.
    virtual TextCell startup_cursor() = 0;
    virtual void beep() = 0;

    // Keyboard services: a queue of keystrokes fed by raw scan codes.
    virtual bool enhanced_keyboard() = 0;
    virtual std::optional<Keystroke> peek_keystroke() = 0;  // never waits
    virtual std::optional<Keystroke> take_keystroke() = 0;  // never waits
    virtual void discard_type_ahead() = 0;
    virtual std::uint8_t shift_flags() = 0;
    virtual void set_raw_key_hook(RawKeyHook hook) = 0;

    // Time.
    virtual HostTime now() = 0;
    std::uint32_t tick_count() { return ticks_at(now()); }
    // Blocks until something happened (raw key bytes went through the hook
    // and the services, or, when asked, standard input has a byte or its
    // end) or the deadline came, after showing the page and flushing
    // standard output; meanwhile the display handles its own events
    // (redraws, a closed window). Without a deadline it waits for such an
    // event only. Throws ProgramExit when the user ends the program from
    // outside (window closed, signal, key script used up while the program
    // waits without a deadline). Every wait of the program comes here.
    virtual void wait(std::optional<HostTime> deadline, WakeOn wake) = 0;
    void wait_for_event(std::optional<HostTime> deadline) { wait(deadline, WakeOn::keys); }

    // Standard handles.
    virtual bool standard_input_is_console() = 0;
    virtual bool standard_output_is_console() = 0;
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
    virtual bool break_checking() = 0;
    virtual void set_break_checking(bool on) = 0;
    virtual std::optional<std::string> environment(std::string_view name) = 0;
};

}
