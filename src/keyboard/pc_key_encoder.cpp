/*
 * Forms the scan code set 1 bytes of each key press and release. The encoder remembers which
 * Shift, Ctrl and Alt keys are down and whether Num Lock is on, because the gray keys, Print
 * Screen and Pause send different bytes depending on them. Presses and releases must therefore
 * reach the same encoder in the order they happen. The form that pc_key_code gives selects the
 * sequence.
 */
#include "keyboard/pc_key_codes.h"
#include "keyboard/pc_keys.h"
#include "keyboard/scan_codes.h"

namespace zembriol {

namespace {

using scan::break_bit;
using scan::gray_prefix;
using scan::left_shift;
using scan::pause_prefix;
using scan::print_screen;
using scan::right_shift;
constexpr std::uint8_t system_request = 0x54;  // Print Screen with Alt held
constexpr std::uint8_t break_make = scan::scroll_lock;  // Pause with Ctrl held

void append(std::vector<std::uint8_t>& bytes, std::initializer_list<std::uint8_t> more)
{
    bytes.insert(bytes.end(), more);
}

}

void ScanCodeEncoder::set_num_lock(bool on) { m_num_lock = on; }

std::vector<std::uint8_t> ScanCodeEncoder::press(PcKey key, std::uint8_t shift_flags)
{
    // The services' Num Lock state replaces the one kept here before any bytes are formed; the
    // overloads without flags rely on the kept state alone.
    set_num_lock((shift_flags & shift_bit::num_lock) != 0);
    return press(key);
}

std::vector<std::uint8_t> ScanCodeEncoder::release(PcKey key, std::uint8_t shift_flags)
{
    set_num_lock((shift_flags & shift_bit::num_lock) != 0);
    return release(key);
}

void ScanCodeEncoder::track_modifier(PcKey key, bool down)
{
    // Left and right are kept apart because a gray key sends a fake release for each Shift that is
    // really down.
    switch (key) {
    case PcKey::LShift:
        m_left_shift = down;
        break;
    case PcKey::RShift:
        m_right_shift = down;
        break;
    case PcKey::LCtrl:
        m_left_ctrl = down;
        break;
    case PcKey::RCtrl:
        m_right_ctrl = down;
        break;
    case PcKey::LAlt:
        m_left_alt = down;
        break;
    case PcKey::RAlt:
        m_right_alt = down;
        break;
    default:
        break;
    }
}

// A gray key stands where a keypad key of the older keyboards stood; the
// fake shifts make it read as that key's cursor function to a reader that
// ignores the prefix: Shift let go while it is held with Num Lock off, or
// pressed while Num Lock is on without it. The gray slash only has the
// first (with Num Lock either way).
std::vector<std::uint8_t> ScanCodeEncoder::gray_press(std::uint8_t code, bool follows_num_lock) const
{
    std::vector<std::uint8_t> bytes;
    bool const num_lock = follows_num_lock && m_num_lock;
    // With Num Lock on and no Shift, gray Up (48) goes out as E0 2A E0 48. With Num Lock on and
    // Shift held, neither branch adds anything.
    if (num_lock && !shift_held()) {
        append(bytes, { gray_prefix, left_shift });
    } else if (!num_lock && shift_held()) {
        if (m_left_shift)
            append(bytes, { gray_prefix, left_shift | break_bit });
        if (m_right_shift)
            append(bytes, { gray_prefix, right_shift | break_bit });
    }
    append(bytes, { gray_prefix, code });
    return bytes;
}

std::vector<std::uint8_t> ScanCodeEncoder::gray_release(std::uint8_t code, bool follows_num_lock) const
{
    // The reverse order of gray_press: the key's break comes first, then the fake shift is undone,
    // so the Up above ends as E0 C8 E0 AA. Shift and Num Lock are read as they stand at the
    // release.
    std::vector<std::uint8_t> bytes { gray_prefix, static_cast<std::uint8_t>(code | break_bit) };
    bool const num_lock = follows_num_lock && m_num_lock;
    if (num_lock && !shift_held()) {
        append(bytes, { gray_prefix, left_shift | break_bit });
    } else if (!num_lock && shift_held()) {
        if (m_left_shift)
            append(bytes, { gray_prefix, left_shift });
        if (m_right_shift)
            append(bytes, { gray_prefix, right_shift });
    }
    return bytes;
}

std::vector<std::uint8_t> ScanCodeEncoder::press(PcKey key)
{
    track_modifier(key, true);
    auto const code = pc_key_code(key);
    switch (code.form) {
    case PcKeyForm::plain:
        // The state flips at each press, a repeated one included, and stays as it is while Ctrl is
        // held.
        if (key == PcKey::NumLock && !ctrl_held())
            m_num_lock = !m_num_lock;
        return { code.make };
    case PcKeyForm::prefixed:
        return { gray_prefix, code.make };
    case PcKeyForm::gray:
        return gray_press(code.make, true);
    case PcKeyForm::gray_slash:
        return gray_press(code.make, false);
    case PcKeyForm::print_screen:
        // Alt is tested first, so it wins over Shift and Ctrl held with it. Alone, the key sends a
        // fake left Shift whatever Num Lock is: E0 2A E0 37.
        if (alt_held())
            return { system_request };
        if (shift_held() || ctrl_held())
            return { gray_prefix, print_screen };
        return { gray_prefix, left_shift, gray_prefix, print_screen };
    case PcKeyForm::pause:
        // Make and break both go out here, since the release sends nothing: E0 46 E0 C6 with Ctrl,
        // otherwise E1 1D 45 E1 9D C5. The Ctrl and Num Lock codes inside the sequence do not
        // touch the tracked state.
        if (ctrl_held())
            return { gray_prefix, break_make, gray_prefix, break_make | break_bit };
        return { pause_prefix, scan::ctrl, scan::num_lock, pause_prefix, scan::ctrl | break_bit,
            scan::num_lock | break_bit };
    }
    return {};
}

std::vector<std::uint8_t> ScanCodeEncoder::release(PcKey key)
{
    track_modifier(key, false);
    auto const code = pc_key_code(key);
    std::uint8_t const released = code.make | break_bit;
    switch (code.form) {
    case PcKeyForm::plain:
        return { released };
    case PcKeyForm::prefixed:
        return { gray_prefix, released };
    case PcKeyForm::gray:
        return gray_release(code.make, true);
    case PcKeyForm::gray_slash:
        return gray_release(code.make, false);
    case PcKeyForm::print_screen:
        // The form follows the modifiers held now, not those held at the press.
        if (alt_held())
            return { system_request | break_bit };
        if (shift_held() || ctrl_held())
            return { gray_prefix, print_screen | break_bit };
        return { gray_prefix, print_screen | break_bit, gray_prefix, left_shift | break_bit };
    case PcKeyForm::pause:
        return {};
    }
    return {};
}

}
