#include "keyboard/pc_keyboard.h"

#include <utility>

#include "keyboard/host_key_codes.h"
#include "keyboard/scan_codes.h"

namespace zembriol {

namespace {

using scan::break_bit;

bool is_prefix(std::uint8_t byte) { return byte == scan::gray_prefix || byte == scan::pause_prefix; }

// While a paste is typed, keys wait behind it; a lost focus, the end of a
// batch and a paste that goes ahead of the keys do not.
bool waits_behind_paste(DisplayEvent const& event)
{
    switch (event.kind) {
    case DisplayEvent::Kind::focus_lost:
    case DisplayEvent::Kind::pump_end:
        return false;
    case DisplayEvent::Kind::text_pasted:
        return !event.ahead_of_keys;
    default:
        return true;
    }
}

}

PcKeyboard::PcKeyboard(bool enhanced, std::size_t queue_capacity)
    : m_services(enhanced, queue_capacity)
{
}

void PcKeyboard::wait(Host& host, std::optional<HostTime> deadline, WakeOn wake)
{
    if (has_keys_in_hand()) {
        host.wait(std::nullopt, WakeOn::at_once);
        if (type_pasted_keys() || replay_held())
            return;
    }
    take(host.wait(deadline, wake));
}

bool PcKeyboard::take(DisplayEvents const& events)
{
    m_sink.delivered = false;
    bool typed = false;
    for (auto const& event : events) {
        if (m_paste.typing() && waits_behind_paste(event)) {
            m_held.push_back(event);
            continue;
        }
        if (event.kind == DisplayEvent::Kind::text_pasted) {
            m_paste.paste(event.text);
            typed = type_pasted_keys() || typed;
            continue;
        }
        deliver(event);
    }
    return m_sink.delivered || typed;
}

bool PcKeyboard::replay_held()
{
    if (m_paste.typing() || m_held.empty())
        return false;
    auto events = std::exchange(m_held, {});
    events.push_back(DisplayEvent::of(DisplayEvent::Kind::pump_end));
    return take(events);
}

void PcKeyboard::deliver(DisplayEvent const& event)
{
    using Kind = DisplayEvent::Kind;
    switch (event.kind) {
    case Kind::key_down:
        m_host_keys.key_down(event.key, event.repeat);
        break;
    case Kind::key_up:
        m_host_keys.key_up(event.key);
        break;
    case Kind::text_typed:
        m_host_keys.text_input(event.text);
        break;
    case Kind::pump_end:
        m_host_keys.end_of_pump();
        break;
    case Kind::focus_lost:
        m_host_keys.focus_lost();
        break;
    case Kind::us_key_down:
    case Kind::us_key_up:
        if (auto const* code = host_key_code(event.key); code && code->key) {
            auto const flags = shift_flags();
            receive(event.kind == Kind::us_key_down ? m_encoder.press(*code->key, flags)
                                                    : m_encoder.release(*code->key, flags));
        }
        break;
    case Kind::chord:
        m_chords.deliver_key(event);
        break;
    case Kind::character:
        m_chords.type_character(event.character);
        break;
    case Kind::text_pasted:
        break;  // taken apart by take
    }
}

void PcKeyboard::receive(std::vector<std::uint8_t> const& bytes)
{
    for (auto byte : bytes)
        receive_byte(byte);
}

void PcKeyboard::receive_byte(std::uint8_t byte)
{
    // The filter sees the shift state as it was before this byte.
    if (filter(byte, m_services.shift_flags()) == Verdict::pass_on)
        m_services.receive(byte);
}

void PcKeyboard::Sink::deliver_bytes(std::vector<std::uint8_t> const& bytes)
{
    m_keyboard.receive(bytes);
    delivered = true;
}

// A key that the display's layout gives another character than the US
// keycaps: the filter sees its bytes as usual, but the services get these
// keystrokes in place of the key's own translation (none when the filter
// swallowed one of the bytes).
void PcKeyboard::Sink::deliver_bytes_as(
    std::vector<std::uint8_t> const& bytes, std::vector<Keystroke> const& keystrokes)
{
    delivered = true;
    bool swallowed = false;
    for (auto byte : bytes) {
        if (m_keyboard.filter(byte, m_keyboard.shift_flags()) == Verdict::swallow)
            swallowed = true;
    }
    if (swallowed)
        return;
    for (auto keystroke : keystrokes)
        m_keyboard.push(keystroke);
}

void PcKeyboard::stop_filter()
{
    m_filtering = false;
    m_pause_active = false;
}

PcKeyboard::Verdict PcKeyboard::filter(std::uint8_t byte, std::uint8_t shift_flags)
{
    if (m_watch && m_watch(byte, shift_flags))
        return Verdict::swallow;
    if (!m_filtering || is_prefix(byte))
        return Verdict::pass_on;  // the keyboard services pair a prefix with the next byte
    bool const press = (byte & break_bit) == 0;
    std::uint8_t const scan_code = byte & ~break_bit;
    bool const ctrl = (shift_flags & shift_bit::ctrl) != 0;
    bool const alt = (shift_flags & shift_bit::alt) != 0;

    if (press && m_pause_active)
        m_pause_active = false;
    if (press && ctrl && scan_code == scan::print_screen) {
        m_printer_echo_request = true;
        return Verdict::pass_on;
    }
    if (press && ctrl && scan_code == scan::num_lock) {
        if (!alt && !m_held_by_pause_key)
            m_pause_key_request = true;
        return Verdict::swallow;
    }
    // A hold whose release is already requested is over as soon as the
    // program, standing in its service of the requests, looks: bytes that
    // reach the filter together with the releasing key, such as its own
    // release, go on as after the hold. Swallowing them would leave the
    // prefix of a gray key's release in the keyboard services, spoiling
    // the next key.
    if (m_held_by_pause_key && !m_pause_key_request)
        return held_key(scan_code, press);
    return Verdict::pass_on;
}

// While the program is held, a press or a release of any key but the
// modifiers, Ins and the lock keys lets it go, and is swallowed. The
// releases of the swallowed modifiers still reach the keyboard services, so
// that no key stays down there once the hold ends.
PcKeyboard::Verdict PcKeyboard::held_key(std::uint8_t scan_code, bool press)
{
    switch (scan_code) {
    case scan::ctrl:
    case scan::left_shift:
    case scan::right_shift:
        return Verdict::pass_on;
    case scan::alt:
    case scan::insert:
    case scan::caps_lock:
    case scan::num_lock:
    case scan::scroll_lock:
        return press ? Verdict::swallow : Verdict::pass_on;
    default:
        m_pause_key_request = true;
        return Verdict::swallow;
    }
}

}
