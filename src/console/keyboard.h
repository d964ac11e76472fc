#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "console/console.h"
#include "ground/host.h"
#include "keyboard/key_event.h"
#include "keyboard/pc_keyboard.h"

namespace zembriol {

// The one source of key presses: the key poll, the waiting key read, the
// key-interruptible pause, and the requests of the PC keyboard's filter.
// It feeds the PC keyboard (owned by start-up, or by a test) what each
// wait of the host saw.
class Keyboard {
public:
    Keyboard(Host& host, Console& console, PcKeyboard& keys);

    void install_keyboard_hook();  // start-up: the PC keyboard's filter on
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
    // Every wait of the program: the host's, with what it saw fed to the
    // PC keyboard; a paste in progress is typed first.
    void wait(std::optional<HostTime> deadline, WakeOn wake);
    void wait_for_event(std::optional<HostTime> deadline) { wait(deadline, WakeOn::keys); }

    PcKeyboard& pc_keyboard() { return m_keys; }

    Keyboard(Keyboard const&) = delete;
    Keyboard& operator=(Keyboard const&) = delete;

private:
    friend void wait_for_any_key(Keyboard& keyboard);

    // Carries out what the filter asked for since the last look.
    void service_keyboard_requests();
    void end_pause();
    void count_down_ticks(std::uint32_t& last_tick);
    // Waits for the next event unless a keystroke is already waiting.
    void wait_unless_queued();

    Host& m_host;
    Console& m_console;
    PcKeyboard& m_keys;
    std::optional<KeyEvent> m_lookahead_key;
    std::uint32_t m_tick_countdown { 0 };  // ticks the pause has left; 0: no limit
};

// The Application's key wait: poll_key until it returns a key.
void wait_for_any_key(Keyboard& keyboard);

std::uint32_t ticks_for_seconds(std::int32_t seconds);

}
