/*
 * Sends the keyboard services the scan code bytes for whole chords. A key press first brings the
 * sent modifiers to the ones the chord needs, then sends the key and restores what the user holds.
 * A modifier's own event updates the user's state and is passed on only if it changes the sent
 * one. All bytes leave through press and release, which keep m_sent in step; a modifier sent by
 * another route would make hold_pair compare against a stale state.
 */
#include "keyboard/chord_keys.h"

#include <string>

#include "keyboard/host_key_codes.h"
#include "keyboard/pc_key_us_layout.h"

namespace zembriol {

namespace {

// Indexed by ChordKeys::Modifier, so the order here must match that enum.
constexpr PcKey modifier_keys[]
    = { PcKey::LShift, PcKey::RShift, PcKey::LCtrl, PcKey::RCtrl, PcKey::LAlt, PcKey::RAlt };

std::size_t modifier_index(PcKey key)
{
    for (std::size_t i = 0; i < std::size(modifier_keys); ++i) {
        if (modifier_keys[i] == key)
            return i;
    }
    // Callers test with is_modifier_key first, since 0 is also the index of left Shift.
    return 0;
}

}

bool is_modifier_key(PcKey key)
{
    switch (key) {
    case PcKey::LShift:
    case PcKey::RShift:
    case PcKey::LCtrl:
    case PcKey::RCtrl:
    case PcKey::LAlt:
    case PcKey::RAlt:
        return true;
    default:
        return false;
    }
}

ChordKeys::ChordKeys(KeySink& sink, ScanCodeEncoder& encoder)
    : m_encoder(encoder)
    , m_sink(sink)
{
}

void ChordKeys::deliver_key(DisplayEvent const& event)
{
    using Action = DisplayEvent::Action;
    auto const* code = host_key_code(event.key);
    if (!code || !code->key)
        return;  // not a key of the 101/102-key layout
    PcKey const event_key = *code->key;
    if (is_modifier_key(event_key)) {
        deliver_modifier(event_key, event.action != Action::release);
        return;
    }
    if (event.action == Action::release) {
        // A release ends the key that its chord pressed, even if the event now names another one;
        // without a record the event's own key is released.
        auto pressed = m_pressed.find(event.chord_id);
        PcKey key = event_key;
        if (pressed != m_pressed.end()) {
            key = pressed->second;
            m_pressed.erase(pressed);
        }
        release(key);
        return;
    }
    // Must come before hold, because set_num_lock can leave all modifiers released.
    if (event.num_lock)
        set_num_lock(*event.num_lock);
    hold(event.modifiers);
    press(event_key);
    if (event.action == Action::tap)
        release(event_key);
    else
        m_pressed[event.chord_id] = event_key;
    hold(held_by_user());
}

void ChordKeys::deliver_modifier(PcKey key, bool down)
{
    auto const i = modifier_index(key);
    m_user[i] = down;
    if (m_sent[i] == down)
        return;
    if (down)
        press(key);
    else
        release(key);
}

// Alt held while the code's digits are typed on the keypad: the services
// then queue the character with scan code 0, as a PC does.
void ChordKeys::type_character(std::uint8_t code)
{
    hold({});
    press(PcKey::LAlt);
    for (char digit : std::to_string(code)) {
        // Code 227 is sent as KP2, KP2, KP7.
        auto const key = offset_key(PcKey::KP0, digit - '0');
        press(key);
        release(key);
    }
    release(PcKey::LAlt);
    hold(held_by_user());
}

void ChordKeys::set_num_lock(bool on)
{
    bool const is_on = (m_sink.shift_flags() & shift_bit::num_lock) != 0;
    if (is_on == on)
        return;
    hold({});
    press(PcKey::NumLock);
    release(PcKey::NumLock);
}

void ChordKeys::hold(KeyModifiers wanted)
{
    hold_pair(wanted.shift, left_shift, right_shift);
    hold_pair(wanted.ctrl, left_ctrl, right_ctrl);
    hold_pair(wanted.alt, left_alt, right_alt);
}

void ChordKeys::hold_pair(bool wanted, Modifier left, Modifier right)
{
    if (wanted) {
        // Either side satisfies the chord, so a held right Shift is not swapped for the left one.
        if (!m_sent[left] && !m_sent[right])
            press(modifier_keys[m_user[right] && !m_user[left] ? right : left]);
        return;
    }
    for (auto side : { left, right }) {
        if (m_sent[side])
            release(modifier_keys[side]);
    }
}

KeyModifiers ChordKeys::held_by_user() const
{
    return { m_user[left_shift] || m_user[right_shift], m_user[left_ctrl] || m_user[right_ctrl],
        m_user[left_alt] || m_user[right_alt] };
}

void ChordKeys::press(PcKey key)
{
    if (is_modifier_key(key))
        m_sent[modifier_index(key)] = true;
    // The flags are read before the bytes are delivered, so the encoder gets the state from before
    // this key.
    m_sink.deliver_bytes(m_encoder.press(key, m_sink.shift_flags()));
}

void ChordKeys::release(PcKey key)
{
    if (is_modifier_key(key))
        m_sent[modifier_index(key)] = false;
    m_sink.deliver_bytes(m_encoder.release(key, m_sink.shift_flags()));
}

}
