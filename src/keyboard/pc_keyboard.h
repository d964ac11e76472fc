#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "ground/host.h"
#include "keyboard/chord_keys.h"
#include "keyboard/host_keys.h"
#include "keyboard/key_sink.h"
#include "keyboard/paste_typing.h"
#include "keyboard/pc_keys.h"

namespace zembriol {

// The PC keyboard the program reads: fed with what a display saw during a
// wait, it forms the scan code bytes a PC keyboard would send, lets the
// program's key filter see each of them, and queues the keystrokes of the
// keyboard services. A paste is typed from it at the program's waits, and
// keys that come while a paste is typed wait behind it.
//
// The filter sees every raw byte (make, break and prefix bytes) before the
// services do, with the shift state in force before the byte. It is on
// from start-up to termination: Ctrl+PrtSc asks for the printer echo to be
// switched, Ctrl+NumLock (and the Pause key) holds the program until the
// next key, and any key press ends a key-interruptible pause.
class PcKeyboard {
public:
    // A test may give the keystroke queue more room than a PC's.
    explicit PcKeyboard(bool enhanced = true, std::size_t queue_capacity = PcKeyboardServices::queue_capacity);
    PcKeyboard(PcKeyboard const&) = delete;  // the key translations refer to it
    PcKeyboard& operator=(PcKeyboard const&) = delete;

    // One wait of the program on the host, with what it saw fed in; a
    // paste in progress is typed first, and the host is then asked only
    // to flush its output and honour a request to end.
    void wait(Host& host, std::optional<HostTime> deadline, WakeOn wake);
    void wait_for_event(Host& host, std::optional<HostTime> deadline) { wait(host, deadline, WakeOn::keys); }

    // Feeding. True when anything reached the filter or the services.
    bool take(DisplayEvents const& events);
    // A paste being typed, or keys waiting behind it: the next wait types
    // them first (type_pasted_keys, replay_held) and waits only for more.
    bool has_keys_in_hand() const { return m_paste.typing() || !m_held.empty(); }
    // The next keystrokes of a paste, as many as the queue has room for.
    // True when it queued any.
    bool type_pasted_keys() { return m_paste.type_into(m_services); }
    // The keys that came while a paste was typed, once it is done. True
    // when they reached the keyboard.
    bool replay_held();
    // Raw scan code bytes, as a keyboard controller gives them: through
    // the filter to the services.
    void receive(std::vector<std::uint8_t> const& bytes);

    // The keyboard services.
    bool enhanced() const { return m_services.enhanced(); }
    std::optional<Keystroke> peek() const { return m_services.peek(); }
    std::optional<Keystroke> take_keystroke() { return m_services.take(); }
    void discard() { m_services.discard(); }
    std::uint8_t shift_flags() const { return m_services.shift_flags(); }
    // Puts a keystroke into the queue directly; false when it is full.
    bool push(Keystroke keystroke) { return m_services.push(keystroke); }
    // The services themselves, behind the filter.
    PcKeyboardServices& services() { return m_services; }

    // A look at every raw byte before the filter, with the shift state
    // before it (a test's); true swallows the byte.
    using ByteWatch = std::function<bool(std::uint8_t byte, std::uint8_t shift_flags)>;
    void watch_bytes(ByteWatch watch) { m_watch = std::move(watch); }

    // The filter and what it asks of the program.
    void start_filter() { m_filtering = true; }
    void stop_filter();
    bool filtering() const { return m_filtering; }
    bool take_printer_echo_request() { return std::exchange(m_printer_echo_request, false); }
    bool take_pause_key_request() { return std::exchange(m_pause_key_request, false); }
    bool held_by_pause_key() const { return m_held_by_pause_key; }
    void toggle_pause_key_hold() { m_held_by_pause_key = !m_held_by_pause_key; }
    // A key-interruptible pause: any key press ends it.
    void begin_pause() { m_pause_active = true; }
    void end_pause() { m_pause_active = false; }
    bool pausing() const { return m_pause_active; }

private:
    enum class Verdict { pass_on, swallow };

    // Where the key translations send their bytes: through the filter to
    // the services, noting that something was delivered.
    class Sink final : public KeySink {
    public:
        explicit Sink(PcKeyboard& keyboard)
            : m_keyboard(keyboard)
        {
        }
        void deliver_bytes(std::vector<std::uint8_t> const& bytes) override;
        void deliver_bytes_as(
            std::vector<std::uint8_t> const& bytes, std::vector<Keystroke> const& keystrokes) override;
        std::uint8_t shift_flags() override { return m_keyboard.shift_flags(); }

        bool delivered { false };

    private:
        PcKeyboard& m_keyboard;
    };

    void deliver(DisplayEvent const& event);
    void receive_byte(std::uint8_t byte);
    Verdict filter(std::uint8_t byte, std::uint8_t shift_flags);
    Verdict held_key(std::uint8_t scan_code, bool press);

    PcKeyboardServices m_services;
    ScanCodeEncoder m_encoder;
    PasteTyping m_paste;
    Sink m_sink { *this };
    HostKeys m_host_keys { m_sink, m_encoder };
    ChordKeys m_chords { m_sink, m_encoder };
    DisplayEvents m_held;  // came while a paste was typed
    ByteWatch m_watch;
    bool m_filtering { false };
    bool m_printer_echo_request { false };
    bool m_pause_key_request { false };
    bool m_held_by_pause_key { false };
    bool m_pause_active { false };
};

}
