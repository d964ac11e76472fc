#include "keyboard/host_keys.h"

#include <algorithm>

#include "keyboard/pc_key_codes.h"
#include "keyboard/pc_key_keystrokes.h"
#include "keyboard/typed_text.h"

namespace zembriol {

namespace {

constexpr std::uint8_t shift_bits = shift_bit::left_shift | shift_bit::right_shift;

bool printable(std::uint8_t code) { return code >= 0x20 && code != 0x7F; }

bool is_keypad(PcKey key)
{
    auto const code = pc_key_code(key);
    return code.form == PcKeyForm::plain && is_keypad_key(code.make);
}

// The printable character the key gives on US keycaps in this shift
// state (the keypad: its digit or point), if it has one.
std::optional<std::uint8_t> us_character(PcKey key, std::uint8_t shift_flags)
{
    auto const code = pc_key_code(key);
    KeystrokeRow const* row = nullptr;
    if (code.form == PcKeyForm::plain)
        row = main_keystrokes(code.make);
    else if (code.form == PcKeyForm::gray_slash)
        row = gray_keystrokes(code.make);
    if (!row)
        return std::nullopt;
    bool const shift = (shift_flags & shift_bits) != 0;
    bool const caps = (shift_flags & shift_bit::caps_lock) != 0;
    KeystrokeCode const* cell = shift ? &row->shift : &row->plain;
    if (is_keypad(key))
        cell = &row->shift;
    else if (row->letter && caps)
        cell = shift ? &row->plain : &row->shift;
    if (!printable(cell->character))
        return std::nullopt;
    return cell->character;
}

std::vector<Keystroke> typed_keystrokes(std::string const& text, std::uint8_t scan_code)
{
    std::vector<Keystroke> keystrokes;
    for (auto character : decode_utf8(text)) {
        if (auto code = typed_cp437(character))
            keystrokes.push_back({ *code, scan_code });
    }
    return keystrokes;
}

}

HostKeys::HostKeys(KeySink& sink, ScanCodeEncoder& encoder)
    : m_sink(sink)
    , m_encoder(encoder)
{
}

void HostKeys::key_down(std::uint16_t usage, bool repeat)
{
    flush_pending(std::nullopt);
    m_pending = PendingPress { usage, repeat };
}

void HostKeys::key_up(std::uint16_t usage)
{
    flush_pending(std::nullopt);
    release(usage);
}

void HostKeys::text_input(std::string const& utf8)
{
    if (m_pending) {
        flush_pending(utf8);
        return;
    }
    type_without_key(utf8);  // a composed character, an input method
}

void HostKeys::end_of_pump() { flush_pending(std::nullopt); }

void HostKeys::focus_lost()
{
    flush_pending(std::nullopt);
    while (!m_held.empty())
        release(m_held.back());
}

void HostKeys::flush_pending(std::optional<std::string> const& text)
{
    if (!m_pending)
        return;
    auto const pending = *m_pending;
    m_pending.reset();
    auto const* code = host_key_code(pending.usage);
    if (!code) {
        // A key the PC keyboard does not have: only its character, if any.
        if (text)
            type_without_key(*text);
        return;
    }
    if (code->key == PcKey::Pause && pending.repeat)
        return;  // Pause does not repeat
    if (code->key != PcKey::Pause && !held(pending.usage))
        m_held.push_back(pending.usage);
    press(*code, text);
}

void HostKeys::press(HostKeyCode const& code, std::optional<std::string> const& text)
{
    auto const flags = m_sink.shift_flags();
    auto const bytes = press_bytes(code);
    if (!code.key) {
        m_sink.deliver_bytes(bytes);
        return;
    }
    auto const us = us_character(*code.key, flags);
    bool const ctrl = (flags & shift_bit::ctrl) != 0;
    bool const alt = (flags & shift_bit::alt) != 0;
    bool const left_alt = held(usb_usage::left_alt);
    // Ctrl and the left Alt give the key's own keystroke whatever the
    // layout; only AltGr (the right Alt) takes the layout's character.
    if (!us || ctrl || left_alt) {
        m_sink.deliver_bytes(bytes);
        return;
    }
    auto const scan_code = pc_key_code(*code.key).make;
    if (!text) {
        // A character key that gave no text is a dead key (or an input
        // method took it): its character comes with a later text.
        if (!alt && !is_keypad(*code.key))
            m_sink.deliver_bytes_as(bytes, {});
        else
            m_sink.deliver_bytes(bytes);
        return;
    }
    auto const typed = decode_utf8(*text);
    if (typed.size() == 1 && typed.front() == static_cast<char32_t>(*us)) {
        m_sink.deliver_bytes(bytes);
        return;
    }
    m_sink.deliver_bytes_as(bytes, typed_keystrokes(*text, scan_code));
}

// Text that no PC key typed reaches the services alone, with scan code 0.
void HostKeys::type_without_key(std::string const& text)
{
    auto keystrokes = typed_keystrokes(text, 0);
    if (!keystrokes.empty())
        m_sink.deliver_bytes_as({}, keystrokes);
}

void HostKeys::release(std::uint16_t usage)
{
    if (!held(usage))
        return;  // never pressed here, or let go already at a focus loss
    forget(usage);
    if (auto const* code = host_key_code(usage))
        m_sink.deliver_bytes(release_bytes(*code));
}

std::vector<std::uint8_t> HostKeys::press_bytes(HostKeyCode const& code)
{
    if (!code.key)
        return extra_key_press(code);
    return m_encoder.press(*code.key, m_sink.shift_flags());
}

std::vector<std::uint8_t> HostKeys::release_bytes(HostKeyCode const& code)
{
    if (!code.key)
        return extra_key_release(code);
    return m_encoder.release(*code.key, m_sink.shift_flags());
}

bool HostKeys::held(std::uint16_t usage) const
{
    return std::find(m_held.begin(), m_held.end(), usage) != m_held.end();
}

void HostKeys::forget(std::uint16_t usage) { std::erase(m_held, usage); }

}
