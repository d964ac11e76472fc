#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "keyboard/paste_typing.h"
#include "keyboard/pc_keys.h"

namespace zembriol {

// One thing the terminal said: a key, a character to type as such, or an
// answer to one of our queries.
struct TerminalEvent {
    enum class Kind { key, character, keyboard_flags, device_attributes, cursor_position, paste };
    // A tap is a press and release in one (all a plain terminal reports);
    // the kitty protocol reports the three events of a key apart.
    enum class Action { tap, press, repeat, release };

    Kind kind { Kind::key };
    Action action { Action::tap };
    PcKey key { PcKey::Esc };
    KeyModifiers modifiers;  // the modifiers the key wants held
    std::uint32_t kitty_number { 0 };  // pairs a kitty release with its press
    std::optional<bool> num_lock;  // a kitty keypad key: the Num Lock state it was typed in
    std::uint8_t character { 0 };  // Kind::character: a code page 437 code
    int flags { 0 };  // Kind::keyboard_flags
    int row { 0 }, column { 0 };  // Kind::cursor_position
    std::string text;  // Kind::paste: the pasted bytes (UTF-8)

    bool operator==(TerminalEvent const&) const = default;
};

// What the keyboard takes of a terminal event: a key with its modifiers, a
// character no key types, a paste; nothing for the answers to queries.
std::optional<DisplayEvent> for_keyboard(TerminalEvent const& event);

// Turns the terminal's bytes into events: printable ASCII and UTF-8
// characters, control characters, the xterm, VT220 and Linux console
// sequences of the cursor and editing keys and F1-F12 with their modifiers,
// Alt as an ESC prefix, the kitty keyboard protocol, the replies to the
// start-up queries, and a bracketed paste as one event. An incomplete
// sequence stays until more bytes come or the caller's timeout calls
// flush() (a lone ESC is the Esc key).
class TerminalInputDecoder {
public:
    // Kitty mode: a key sequence without an event type is a press, whose
    // release comes as a sequence of its own.
    void set_kitty_events(bool on) { m_kitty_events = on; }
    // The next CSI r ; c R is the answer to a cursor position query, not F3.
    void expect_cursor_position(bool on) { m_expect_cursor_position = on; }

    std::vector<TerminalEvent> feed(std::string_view bytes);
    // An unfinished sequence waits for the caller's timeout (a paste in
    // progress does not: it ends with its own closing sequence).
    bool pending() const { return (!m_buffer.empty() && !m_in_paste) || m_overlong != Overlong::no; }
    // Within a bracketed paste: one whose closing sequence does not come
    // is ended by flush() after the caller's silence (paste_silence).
    bool in_paste() const { return m_in_paste; }
    std::vector<TerminalEvent> flush();

private:
    // overlong_...: a control sequence too long to be one, taken so far,
    // and which of its bytes it was at.
    enum class Status { complete, incomplete, overlong_in_parameters, overlong_in_intermediates };
    enum class Overlong { no, in_parameters, in_intermediates };
    struct Step {
        Step(Status status_ = Status::complete, std::size_t length_ = 0, std::optional<TerminalEvent> event_ = {})
            : status(status_)
            , length(length_)
            , event(std::move(event_))
        {
        }
        Status status;
        std::size_t length;  // bytes taken
        std::optional<TerminalEvent> event;
    };

    Step parse(std::string_view bytes) const;
    Step parse_escape(std::string_view bytes) const;
    Step parse_csi(std::string_view bytes) const;
    Step parse_ss3(std::string_view bytes) const;
    Step parse_utf8(std::string_view bytes) const;
    std::optional<TerminalEvent> csi_event(std::string_view parameters, char final_byte) const;
    std::optional<TerminalEvent> kitty_key_event(std::string_view parameters) const;
    std::size_t end_of_overlong_sequence();

    bool take_paste(std::size_t& position, std::vector<TerminalEvent>& events);
    void keep_pasted(std::string_view bytes, std::vector<TerminalEvent>& events);
    void hand_on_paste(std::vector<TerminalEvent>& events);
    void end_paste(std::vector<TerminalEvent>& events);

    std::string m_buffer;
    bool m_in_paste { false };  // between the bracketed paste's opening and closing sequences
    std::string m_paste;  // what a paste brought so far
    PastedKeyCount m_paste_count;  // the keystrokes it types
    bool m_paste_cut { false };  // handed on at the length cut; the rest until its end is dropped
    bool m_kitty_events { false };
    bool m_expect_cursor_position { false };
    Overlong m_overlong { Overlong::no };  // within an overlong sequence, until its end or the timeout
};

}
