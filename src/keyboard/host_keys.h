#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "keyboard/host_key_codes.h"
#include "keyboard/key_sink.h"
#include "keyboard/pc_keys.h"

namespace zembriol {

// Turns a display's key events (host keys by USB usage, with the text the
// user's layout gave) into what a PC keyboard sends: each press, repeat and
// release as scan code set 1 bytes. A key press is paired with the text
// input that follows it in the same pump: where the layout gives a
// character the US keycaps would not, that character (in code page 437)
// reaches the services in place of the key's own translation, while the
// filter still sees the key's bytes. Control characters come from the scan
// code and the modifiers, never from the text.
class HostKeys {
public:
    HostKeys(KeySink& sink, ScanCodeEncoder& encoder);

    void key_down(std::uint16_t usage, bool repeat);
    void key_up(std::uint16_t usage);
    void text_input(std::string const& utf8);
    // The end of one pump of events: a press still waiting for its text has none.
    void end_of_pump();
    // The display lost the keyboard: every key still held is let go.
    void focus_lost();

private:
    struct PendingPress {
        std::uint16_t usage { 0 };
        bool repeat { false };
    };

    void flush_pending(std::optional<std::string> const& text);
    void press(HostKeyCode const& code, std::optional<std::string> const& text);
    void type_without_key(std::string const& text);
    void release(std::uint16_t usage);
    std::vector<std::uint8_t> press_bytes(HostKeyCode const& code);
    std::vector<std::uint8_t> release_bytes(HostKeyCode const& code);
    bool held(std::uint16_t usage) const;
    void forget(std::uint16_t usage);

    KeySink& m_sink;
    ScanCodeEncoder& m_encoder;
    std::optional<PendingPress> m_pending;
    std::vector<std::uint16_t> m_held;  // in the order they went down
};

}
