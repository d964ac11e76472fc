#pragma once

// The keyboard layer (src/keyboard/): the PC keyboard model below the
// Console. The keys and their scan codes (this file), the encoder, the
// keyboard services with their keystroke queue and shift flags, the host
// key table and its translation, typed text and paste pacing. It includes
// ground/ only.

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "ground/host.h"

namespace zembriol {

// The keys of an enhanced (101/102-key) PC keyboard with US keycaps.
// clang-format off
enum class PcKey : std::uint8_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Enter, Esc, Backspace, Tab, Space, Minus, Equals, Comma, Period, Slash, Semicolon,
    Quote, Backquote, LBracket, RBracket, Backslash, NonUsBackslash,
    Insert, Delete, Home, End, PageUp, PageDown, Up, Down, Left, Right,
    KP0, KP1, KP2, KP3, KP4, KP5, KP6, KP7, KP8, KP9,
    KPPeriod, KPPlus, KPMinus, KPStar, KPSlash, KPEnter,
    NumLock, CapsLock, ScrollLock, PrintScreen, Pause,
    LShift, RShift, LCtrl, RCtrl, LAlt, RAlt,
};
// clang-format on

// The names of the key script (`Enter`, `KP5`, `KP.`, `LShift`, ...).
// `Break` is not a key of its own: it is Pause with Ctrl held, and its name
// gives Pause (the script holds Ctrl around it).
std::optional<PcKey> pc_key_from_name(std::string_view name);

// Turns presses and releases of PC keys into scan code set 1 bytes, with the
// prefixes and the fake shifts of the gray keys, Print Screen and Pause as a
// real keyboard sends them. It follows which modifiers are held and the Num
// Lock state, since the sequences depend on them.
class ScanCodeEncoder {
public:
    std::vector<std::uint8_t> press(PcKey key);
    std::vector<std::uint8_t> release(PcKey key);
    // The same, with the Num Lock state taken first from the keyboard
    // services' shift flags: what a display does for every key it delivers.
    std::vector<std::uint8_t> press(PcKey key, std::uint8_t shift_flags);
    std::vector<std::uint8_t> release(PcKey key, std::uint8_t shift_flags);
    // The Num Lock state the fake shifts follow. A press of Num Lock without
    // Ctrl toggles it as the keyboard services do; a host that changes the
    // state otherwise says so here.
    void set_num_lock(bool on);

private:
    bool shift_held() const { return m_left_shift || m_right_shift; }
    bool ctrl_held() const { return m_left_ctrl || m_right_ctrl; }
    bool alt_held() const { return m_left_alt || m_right_alt; }
    void track_modifier(PcKey key, bool down);
    std::vector<std::uint8_t> gray_press(std::uint8_t code, bool follows_num_lock) const;
    std::vector<std::uint8_t> gray_release(std::uint8_t code, bool follows_num_lock) const;

    bool m_left_shift { false }, m_right_shift { false };
    bool m_left_ctrl { false }, m_right_ctrl { false };
    bool m_left_alt { false }, m_right_alt { false };
    bool m_num_lock { false };
};

// The PC keyboard services: the translation of raw scan-code bytes into
// keystrokes (character code and scan code) for plain, Shift, Ctrl and Alt,
// the lock keys, the keypad, Alt with keypad digits, the enhanced keys and
// Ctrl+Break, and the queue of 15 keystrokes they go into.
class PcKeyboardServices {
public:
    static constexpr std::size_t queue_capacity = 15;

    // A test may give the queue more room than a PC's.
    explicit PcKeyboardServices(bool enhanced = true, std::size_t capacity = queue_capacity);

    void receive(std::uint8_t byte);  // one raw byte that the filter passed on

    bool enhanced() const { return m_enhanced; }
    std::uint8_t shift_flags() const { return m_shift_flags; }
    std::optional<Keystroke> peek() const;
    std::optional<Keystroke> take();
    void discard();
    // Puts a keystroke into the queue directly; false when it is full.
    bool push(Keystroke keystroke);

private:
    void receive_press(std::uint8_t scan_code, bool gray);
    void receive_release(std::uint8_t scan_code, bool gray);
    bool modifier_or_lock(std::uint8_t scan_code, bool gray);
    void key_press(std::uint8_t scan_code, bool gray);
    void keypad_press(std::uint8_t scan_code);
    void ctrl_break();
    void store(std::uint8_t character, std::uint8_t scan_code);
    void update_shift_flags();
    void toggle(std::uint8_t bit, bool& held);

    bool m_enhanced;
    std::size_t m_capacity;
    std::uint8_t m_shift_flags { 0 };
    std::deque<Keystroke> m_queue;
    std::uint8_t m_prefix { 0 };  // E0 or E1 when the byte before was one
    bool m_left_shift { false }, m_right_shift { false };
    bool m_left_ctrl { false }, m_right_ctrl { false };
    bool m_pause_ctrl { false };  // the Ctrl of the Pause key's own sequence
    bool m_left_alt { false }, m_right_alt { false };
    bool m_caps_lock_held { false }, m_num_lock_held { false }, m_scroll_lock_held { false };
    bool m_insert_held { false };
    std::uint8_t m_alt_code { 0 };  // the code typed on the keypad with Alt held
};

}
