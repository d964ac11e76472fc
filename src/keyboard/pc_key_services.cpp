#include "keyboard/pc_key_keystrokes.h"
#include "keyboard/pc_keys.h"
#include "keyboard/scan_codes.h"

namespace zembriol {

namespace {

using scan::break_bit;
using scan::gray_prefix;
using scan::pause_prefix;
constexpr std::uint8_t ctrl_print_screen = 114;

}

PcKeyboardServices::PcKeyboardServices(bool enhanced, std::size_t capacity)
    : m_enhanced(enhanced)
    , m_capacity(capacity)
{
}

// An enhanced keyboard's services read the E0 prefix: the gray keys, the
// right Ctrl and Alt, and they ignore the fake shifts. Older services knew
// no prefix and took the byte after it as the key it stands for.
void PcKeyboardServices::receive(std::uint8_t byte)
{
    if (byte == gray_prefix || byte == pause_prefix) {
        m_prefix = byte;
        return;
    }
    auto const prefix = m_prefix;
    m_prefix = 0;
    bool const press = (byte & break_bit) == 0;
    std::uint8_t const scan_code = byte & ~break_bit;
    if (prefix == pause_prefix) {
        // The Pause key's sequence holds its own Ctrl around Num Lock.
        if (scan_code == scan::ctrl) {
            m_pause_ctrl = press;
            update_shift_flags();
        }
        return;
    }
    bool const gray = prefix == gray_prefix && m_enhanced;
    if (gray && (scan_code == scan::left_shift || scan_code == scan::right_shift))
        return;
    if (press)
        receive_press(scan_code, gray);
    else
        receive_release(scan_code, gray);
}

void PcKeyboardServices::receive_release(std::uint8_t scan_code, bool gray)
{
    switch (scan_code) {
    case scan::left_shift:
        m_left_shift = false;
        break;
    case scan::right_shift:
        m_right_shift = false;
        break;
    case scan::ctrl:
        (gray ? m_right_ctrl : m_left_ctrl) = false;
        break;
    case scan::alt:
        (gray ? m_right_alt : m_left_alt) = false;
        if (!m_left_alt && !m_right_alt) {
            // The code typed on the keypad with Alt held; 0 is no keystroke.
            if (m_alt_code != 0)
                store(m_alt_code, 0);
            m_alt_code = 0;
        }
        break;
    case scan::caps_lock:
        m_caps_lock_held = false;
        break;
    case scan::num_lock:
        m_num_lock_held = false;
        break;
    case scan::scroll_lock:
        m_scroll_lock_held = false;
        break;
    case scan::insert:
        m_insert_held = false;
        break;
    default:
        break;
    }
    update_shift_flags();
}

void PcKeyboardServices::receive_press(std::uint8_t scan_code, bool gray)
{
    if (!modifier_or_lock(scan_code, gray))
        key_press(scan_code, gray);
    update_shift_flags();
}

// The shift keys and the lock toggles; a lock key held down toggles once.
bool PcKeyboardServices::modifier_or_lock(std::uint8_t scan_code, bool gray)
{
    bool const ctrl = (m_shift_flags & shift_bit::ctrl) != 0;
    switch (scan_code) {
    case scan::left_shift:
        m_left_shift = true;
        return true;
    case scan::right_shift:
        m_right_shift = true;
        return true;
    case scan::ctrl:
        (gray ? m_right_ctrl : m_left_ctrl) = true;
        return true;
    case scan::alt:
        if (!m_left_alt && !m_right_alt)
            m_alt_code = 0;
        (gray ? m_right_alt : m_left_alt) = true;
        return true;
    case scan::caps_lock:
        toggle(shift_bit::caps_lock, m_caps_lock_held);
        return true;
    case scan::num_lock:
        if (ctrl)
            m_num_lock_held = true;  // Ctrl+Num Lock is the pause key, not a toggle
        else
            toggle(shift_bit::num_lock, m_num_lock_held);
        return true;
    case scan::scroll_lock:
        if (ctrl)
            ctrl_break();
        else if (!gray)
            toggle(shift_bit::scroll_lock, m_scroll_lock_held);
        return true;
    default:
        return false;
    }
}

void PcKeyboardServices::toggle(std::uint8_t bit, bool& held)
{
    if (!held)
        m_shift_flags ^= bit;
    held = true;
}

// A key that gives a keystroke: Alt first, then Ctrl, then Shift and the locks.
void PcKeyboardServices::key_press(std::uint8_t scan_code, bool gray)
{
    bool const shift = m_left_shift || m_right_shift;
    bool const ctrl = m_left_ctrl || m_right_ctrl || m_pause_ctrl;
    bool const alt = m_left_alt || m_right_alt;
    if (alt) {
        if (!gray && is_keypad_key(scan_code)) {
            keypad_press(scan_code);
            return;
        }
        m_alt_code = 0;
    }
    if (scan_code == scan::print_screen && (gray || (!m_enhanced && (shift || ctrl) && !alt))) {
        // Print Screen itself gives no keystroke; with Ctrl it is Ctrl+PrtSc.
        if (ctrl && !alt)
            store(0, ctrl_print_screen);
        return;
    }
    bool const numeric = !gray && is_keypad_key(scan_code) && (((m_shift_flags & shift_bit::num_lock) != 0) != shift);
    if (scan_code == scan::insert && !numeric && !alt && !ctrl) {
        if (!m_insert_held)
            m_shift_flags ^= shift_bit::insert;
        m_insert_held = true;
    }

    auto const* row = gray ? gray_keystrokes(scan_code) : main_keystrokes(scan_code);
    if (!row)
        return;
    KeystrokeCode const* code = &row->plain;
    if (alt)
        code = &row->alt;
    else if (ctrl)
        code = &row->ctrl;
    else if (!gray && is_keypad_key(scan_code))
        code = numeric ? &row->shift : &row->plain;
    else if (row->letter && ((m_shift_flags & shift_bit::caps_lock) != 0))
        code = shift ? &row->plain : &row->shift;
    else if (shift)
        code = &row->shift;
    if (auto keystroke = code->for_keyboard(m_enhanced))
        store(keystroke->character, keystroke->scan_code);
}

// Alt held with a keypad digit: one more decimal digit of the code.
void PcKeyboardServices::keypad_press(std::uint8_t scan_code)
{
    auto digit = keypad_digit(scan_code);
    if (!digit)
        return;
    m_alt_code = static_cast<std::uint8_t>(m_alt_code * 10 + *digit);
}

void PcKeyboardServices::ctrl_break()
{
    m_queue.clear();
    store(0, 0);
}

void PcKeyboardServices::store(std::uint8_t character, std::uint8_t scan_code)
{
    push({ character, scan_code });  // a keystroke that finds the queue full is lost
}

void PcKeyboardServices::update_shift_flags()
{
    std::uint8_t held = 0;
    if (m_right_shift)
        held |= shift_bit::right_shift;
    if (m_left_shift)
        held |= shift_bit::left_shift;
    if (m_left_ctrl || m_right_ctrl || m_pause_ctrl)
        held |= shift_bit::ctrl;
    if (m_left_alt || m_right_alt)
        held |= shift_bit::alt;
    m_shift_flags = static_cast<std::uint8_t>((m_shift_flags & 0xF0) | held);
}

std::optional<Keystroke> PcKeyboardServices::peek() const
{
    if (m_queue.empty())
        return std::nullopt;
    return m_queue.front();
}

std::optional<Keystroke> PcKeyboardServices::take()
{
    auto keystroke = peek();
    if (keystroke)
        m_queue.pop_front();
    return keystroke;
}

void PcKeyboardServices::discard() { m_queue.clear(); }

bool PcKeyboardServices::push(Keystroke keystroke)
{
    if (m_queue.size() >= m_capacity)
        return false;
    m_queue.push_back(keystroke);
    return true;
}

}
