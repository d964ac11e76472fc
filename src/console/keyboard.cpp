/*
 * Hands out the PC keyboard's keystrokes as key events through a one-key lookahead: key_available
 * fills it, and read_key and poll_key empty it. Waits pass through wait, which lets the PC
 * keyboard do the waiting on the host. With redirected input, poll_key takes bytes from the host
 * instead and ends the program when they run out.
 */
#include "console/keyboard.h"

#include "ground/run_time_error.h"

namespace zembriol {

Keyboard::Keyboard(Host& host, Console& console, PcKeyboard& keys)
    : m_host(host)
    , m_console(console)
    , m_keys(keys)
{
}

void Keyboard::wait(std::optional<HostTime> deadline, WakeOn wake) { m_keys.wait(m_host, deadline, wake); }

bool Keyboard::key_available()
{
    if (m_lookahead_key)
        return true;
    auto keystroke = m_keys.take_keystroke();
    if (!keystroke)
        return false;
    // A keystroke that translates to no key event is used up all the same and the answer is false,
    // though more may be queued behind it. That is why wait_unless_queued peeks before it waits.
    m_lookahead_key = translate_keystroke(*keystroke, m_keys.enhanced());
    return m_lookahead_key.has_value();
}

KeyEvent Keyboard::read_key()
{
    while (!key_available()) {
        service_keyboard_requests();
        wait_unless_queued();
    }
    auto key = *m_lookahead_key;
    m_lookahead_key.reset();
    return key;
}

std::string Keyboard::poll_key()
{
    if (m_console.input_redirected()) {
        auto byte = read_input_byte();
        if (!byte)
            terminate_program(0);
        return std::string(1, static_cast<char>(*byte));
    }
    while (key_available()) {
        auto key = *m_lookahead_key;
        m_lookahead_key.reset();
        switch (key.kind) {
        case KeyEvent::Kind::character_key:
            return std::string(1, static_cast<char>(key.code));
        case KeyEvent::Kind::extended_key:
            // The leading zero byte makes the result two characters long, which tells an extended
            // key from a character key with the same code.
            return std::string { '\0', static_cast<char>(key.code) };
        case KeyEvent::Kind::break_key:
            break;  // discarded: look at the next key
        }
    }
    return {};
}

void Keyboard::discard_type_ahead()
{
    m_lookahead_key.reset();
    m_keys.discard();
}

void Keyboard::wait_for_keystroke()
{
    // A key already moved to the lookahead counts as the awaited one.
    if (m_lookahead_key) {
        m_lookahead_key.reset();
        return;
    }
    while (!m_keys.take_keystroke())
        wait_for_event(std::nullopt);
}

std::optional<std::uint8_t> Keyboard::read_input_byte()
{
    for (;;) {
        auto const got = m_host.take_standard_input();
        switch (got.kind) {
        case InputByte::Kind::byte:
            return got.byte;
        case InputByte::Kind::ended:
            return std::nullopt;
        case InputByte::Kind::none_yet:
            break;
        }
        wait(std::nullopt, WakeOn::keys_or_standard_input);
    }
}

void Keyboard::wait_unless_queued()
{
    if (!m_lookahead_key && !m_keys.peek())
        wait_for_event(std::nullopt);
}

void wait_for_any_key(Keyboard& keyboard)
{
    while (keyboard.poll_key().empty())
        keyboard.wait_unless_queued();
}

}
