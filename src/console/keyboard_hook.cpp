/*
 * Switches the PC keyboard's filter on and off, and carries out the printer echo and pause key
 * requests it has gathered.
 */
#include "console/keyboard.h"

namespace zembriol {

void Keyboard::install_keyboard_hook() { m_keys.start_filter(); }

void Keyboard::remove_hooks()
{
    m_keys.stop_filter();
    end_pause();
}

void Keyboard::service_keyboard_requests()
{
    // Looks again after each step, because a wait during a hold can bring new requests.
    for (;;) {
        if (m_keys.take_printer_echo_request()) {
            m_console.output().set_printer_echo(!m_console.output().printer_echo());
        } else if (m_keys.take_pause_key_request()) {
            m_keys.toggle_pause_key_hold();
        } else if (m_keys.held_by_pause_key()) {
            wait_for_event(std::nullopt);  // standing still until a key lets go
        } else {
            return;
        }
    }
}

}
