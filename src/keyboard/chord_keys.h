#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "ground/host.h"
#include "keyboard/key_sink.h"
#include "keyboard/pc_keys.h"

namespace zembriol {

// Turns keys that come with the shift keys they want held (a terminal's
// keys) into presses and releases of PC keys, so that the keyboard services
// see what a PC keyboard would send: Shift, Ctrl and Alt pressed around a
// key as it needs them, and a character of code page 437 that no key has
// typed as Alt with its code on the keypad.
//
// Two modifier states are kept: the keys the user holds (known only when
// the display reports them, else none) and the keys the PC keyboard was
// told are down. Before a key the second is brought to what the key needs,
// after it back to the first.
class ChordKeys {
public:
    ChordKeys(KeySink& sink, ScanCodeEncoder& encoder);

    // A chord: the key with its modifiers.
    void deliver_key(DisplayEvent const& event);
    // A character no key types.
    void type_character(std::uint8_t code);

private:
    enum Modifier { left_shift, right_shift, left_ctrl, right_ctrl, left_alt, right_alt, modifier_count };
    using ModifierKeys = std::array<bool, modifier_count>;

    void deliver_modifier(PcKey key, bool down);
    void set_num_lock(bool on);
    void hold(KeyModifiers wanted);
    void hold_pair(bool wanted, Modifier left, Modifier right);
    KeyModifiers held_by_user() const;
    void press(PcKey key);
    void release(PcKey key);

    ScanCodeEncoder& m_encoder;
    KeySink& m_sink;
    ModifierKeys m_user {};  // held on the user's keyboard
    ModifierKeys m_sent {};  // down as far as the keyboard services know
    std::map<std::uint32_t, PcKey> m_pressed;  // chord id -> the key pressed for it
};

// Whether the key is one of the two Shift, Ctrl or Alt keys.
bool is_modifier_key(PcKey key);

}
