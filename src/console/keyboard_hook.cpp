#include "console/keyboard.h"
#include "ground/scan_codes.h"

namespace zembriol {

namespace {

using scan::break_bit;

bool is_prefix(std::uint8_t byte) { return byte == scan::gray_prefix || byte == scan::pause_prefix; }

}

void Keyboard::install_keyboard_hook()
{
    m_enhanced_keyboard = m_host.enhanced_keyboard();
    m_host.set_raw_key_hook(
        [this](std::uint8_t byte, std::uint8_t shift_flags) { return keyboard_hook(byte, shift_flags); });
    m_hook_installed = true;
}

void Keyboard::remove_hooks()
{
    m_host.set_raw_key_hook(nullptr);
    m_hook_installed = false;
    end_pause();
}

RawKeyVerdict Keyboard::keyboard_hook(std::uint8_t byte, std::uint8_t shift_flags)
{
    if (is_prefix(byte))
        return RawKeyVerdict::pass_on;  // the keyboard services pair it with the next byte
    bool const press = (byte & break_bit) == 0;
    std::uint8_t const scan_code = byte & ~break_bit;
    bool const ctrl = (shift_flags & shift_bit::ctrl) != 0;
    bool const alt = (shift_flags & shift_bit::alt) != 0;

    if (press && m_pause_active)
        end_pause();
    if (press && ctrl && scan_code == scan::print_screen) {
        m_printer_echo_request = true;
        return RawKeyVerdict::pass_on;
    }
    if (press && ctrl && scan_code == scan::num_lock) {
        if (!alt && !m_held_by_pause_key)
            m_pause_key_request = true;
        return RawKeyVerdict::swallow;
    }
    // A hold whose release is already requested is over as soon as the
    // program, standing in service_keyboard_requests, looks: bytes that reach
    // the hook together with the releasing key, such as its own release, go
    // on as after the hold. Swallowing them would leave the prefix of a gray
    // key's release in the keyboard services, spoiling the next key.
    if (m_held_by_pause_key && !m_pause_key_request)
        return held_key(scan_code, press);
    return RawKeyVerdict::pass_on;
}

// While the program is held, a press or a release of any key but the
// modifiers, Ins and the lock keys lets it go, and is swallowed. The
// releases of the swallowed modifiers still reach the keyboard services, so
// that no key stays down there once the hold ends.
RawKeyVerdict Keyboard::held_key(std::uint8_t scan_code, bool press)
{
    switch (scan_code) {
    case scan::ctrl:
    case scan::left_shift:
    case scan::right_shift:
        return RawKeyVerdict::pass_on;
    case scan::alt:
    case scan::insert:
    case scan::caps_lock:
    case scan::num_lock:
    case scan::scroll_lock:
        return press ? RawKeyVerdict::swallow : RawKeyVerdict::pass_on;
    default:
        m_pause_key_request = true;
        return RawKeyVerdict::swallow;
    }
}

void Keyboard::service_keyboard_requests()
{
    for (;;) {
        if (m_printer_echo_request) {
            m_printer_echo_request = false;
            m_console.output().set_printer_echo(!m_console.output().printer_echo());
        } else if (m_pause_key_request) {
            m_pause_key_request = false;
            m_held_by_pause_key = !m_held_by_pause_key;
        } else if (m_held_by_pause_key) {
            m_host.wait_for_event(std::nullopt);  // standing still until a key lets go
        } else {
            return;
        }
    }
}

}
