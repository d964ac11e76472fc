#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "console/console.h"
#include "ground/host.h"
#include "keyboard/key_event.h"

namespace zembriol {

// The one source of key presses: the key poll, the waiting key read, the
// key-interruptible pause, and the keyboard hook that sees raw key bytes.
class Keyboard {
public:
    Keyboard(Host& host, Console& console);

    void install_keyboard_hook();  // start-up
    void remove_hooks();  // termination

    std::string poll_key();  // 0, 1 or 2 characters; never waits but on redirected input
    bool key_available();
    KeyEvent read_key();  // waits, servicing the keyboard requests
    void pause(std::int32_t seconds);
    void discard_type_ahead();
    // Waits for one key and discards it, with no echo (the closing prompt).
    void wait_for_keystroke();
    // Redirected standard input: the next byte, waiting through the host's
    // wait (the page stays shown, the display keeps handling its events);
    // nullopt at the end of the input. No keyboard request is carried out
    // meanwhile.
    std::optional<std::uint8_t> read_input_byte();

    Keyboard(Keyboard const&) = delete;  // the installed hook refers to this object
    Keyboard& operator=(Keyboard const&) = delete;

private:
    friend void wait_for_any_key(Keyboard& keyboard);

    // What the hook sees of every raw byte; the requests it records wait
    // for service_keyboard_requests.
    RawKeyVerdict keyboard_hook(std::uint8_t byte, std::uint8_t shift_flags);
    RawKeyVerdict held_key(std::uint8_t scan_code, bool press);
    void service_keyboard_requests();
    void end_pause();
    void count_down_ticks(std::uint32_t& last_tick);
    // Waits for the next event unless a keystroke is already waiting.
    void wait_unless_queued();

    Host& m_host;
    Console& m_console;
    bool m_enhanced_keyboard { false };
    std::optional<KeyEvent> m_lookahead_key;
    bool m_hook_installed { false };
    bool m_printer_echo_request { false };
    bool m_pause_key_request { false };
    bool m_held_by_pause_key { false };
    bool m_pause_active { false };
    std::uint32_t m_tick_countdown { 0 };  // ticks the pause has left; 0: no limit
};

// The Application's key wait: poll_key until it returns a key.
void wait_for_any_key(Keyboard& keyboard);

std::uint32_t ticks_for_seconds(std::int32_t seconds);

}
