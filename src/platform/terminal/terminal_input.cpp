#include "platform/terminal/terminal_input.h"

#include <algorithm>
#include <utility>

#include "ground/utf8.h"
#include "keyboard/host_key_codes.h"
#include "keyboard/paste_typing.h"
#include "platform/terminal/terminal_key_table.h"

namespace zembriol {

namespace {

constexpr char escape = 0x1B;
// A bracketed paste comes between these two sequences.
constexpr std::string_view paste_start = "\x1b[200~";
constexpr std::string_view paste_end = "\x1b[201~";
// A paste of characters that type nothing is not kept past this.
constexpr std::size_t longest_paste_bytes = 1024 * 1024;
// A control sequence longer than this is garbage, not something a terminal sent.
constexpr std::size_t longest_sequence = 64;

// The bytes of a control sequence: parameters, then intermediates, then the
// final byte.
bool is_parameter_byte(char c) { return c >= 0x30 && c <= 0x3F; }
bool is_intermediate_byte(char c) { return c >= 0x20 && c <= 0x2F; }
bool is_final_byte(char c) { return c >= 0x40 && c <= 0x7E; }

using Number = std::optional<std::uint32_t>;

// The parameters of a control sequence: fields split by ';', each split
// into sub-parameters by ':'. An empty one is absent.
class Parameters {
public:
    explicit Parameters(std::string_view text)
    {
        m_fields.emplace_back(1);
        for (char c : text) {
            if (c == ';') {
                m_fields.emplace_back(1);
            } else if (c == ':') {
                m_fields.back().emplace_back();
            } else if (c >= '0' && c <= '9') {
                auto& number = m_fields.back().back();
                std::uint32_t const value = number.value_or(0);
                if (value < 10'000'000)
                    number = value * 10 + static_cast<std::uint32_t>(c - '0');
            }
        }
    }

    Number at(std::size_t field, std::size_t sub = 0) const
    {
        if (field >= m_fields.size() || sub >= m_fields[field].size())
            return std::nullopt;
        return m_fields[field][sub];
    }

private:
    std::vector<std::vector<Number>> m_fields;
};

// The modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Super, 16 Hyper,
// 32 Meta, 64 Caps Lock, 128 Num Lock). Meta counts as Alt; the lock bits
// are left to the lock keys' own events.
void apply_modifiers(TerminalEvent& event, Number modifiers)
{
    std::uint32_t const bits = modifiers && *modifiers > 0 ? *modifiers - 1 : 0;
    event.modifiers.shift = event.modifiers.shift || (bits & 1) != 0;
    event.modifiers.alt = event.modifiers.alt || (bits & (2 | 32)) != 0;
    event.modifiers.ctrl = event.modifiers.ctrl || (bits & 4) != 0;
}

// The kitty event type: 1 press, 2 repeat, 3 release; absent is a press.
TerminalEvent::Action action_of(Number event_type, bool kitty)
{
    if (!event_type)
        return kitty ? TerminalEvent::Action::press : TerminalEvent::Action::tap;
    switch (*event_type) {
    case 2:
        return TerminalEvent::Action::repeat;
    case 3:
        return TerminalEvent::Action::release;
    default:
        return kitty ? TerminalEvent::Action::press : TerminalEvent::Action::tap;
    }
}

TerminalEvent key_event(PcKey key, KeyModifiers modifiers = {})
{
    TerminalEvent event;
    event.key = key;
    event.modifiers = modifiers;
    return event;
}

TerminalEvent character_event(std::uint8_t code)
{
    TerminalEvent event;
    event.kind = TerminalEvent::Kind::character;
    event.character = code;
    return event;
}

// A printable ASCII or control byte as a key.
std::optional<TerminalEvent> single_byte_event(std::uint8_t byte)
{
    if (byte < 0x20 || byte == 0x7F) {
        if (auto control = control_key_for(byte))
            return key_event(control->key, { false, control->ctrl, false });
        return std::nullopt;
    }
    if (auto typed = us_key_for(byte))
        return key_event(typed->key, { typed->shifted, false, false });
    return std::nullopt;
}

bool is_key(std::optional<TerminalEvent> const& event) { return event && event->kind == TerminalEvent::Kind::key; }

}

std::vector<TerminalEvent> TerminalInputDecoder::feed(std::string_view bytes)
{
    m_buffer += bytes;
    std::vector<TerminalEvent> events;
    std::size_t position = m_overlong != Overlong::no ? end_of_overlong_sequence() : 0;
    while (position < m_buffer.size()) {
        if (m_in_paste || std::string_view(m_buffer).substr(position).starts_with(paste_start)) {
            if (!take_paste(position, events))
                break;
            continue;
        }
        auto const step = parse(std::string_view(m_buffer).substr(position));
        if (step.status == Status::incomplete)
            break;
        if (step.status == Status::overlong_in_parameters || step.status == Status::overlong_in_intermediates) {
            m_overlong
                = step.status == Status::overlong_in_parameters ? Overlong::in_parameters : Overlong::in_intermediates;
            position = m_buffer.size();
            break;
        }
        position += step.length;
        if (!step.event)
            continue;
        if (step.event->kind == TerminalEvent::Kind::cursor_position)
            m_expect_cursor_position = false;
        events.push_back(*step.event);
    }
    m_buffer.erase(0, position);
    return events;
}

// The bytes of a bracketed paste from `position` on: false while its end
// has not come yet. What came so far is kept until as much has come as a
// paste types: the paste is handed on then, and the rest until its end is
// dropped.
bool TerminalInputDecoder::take_paste(std::size_t& position, std::vector<TerminalEvent>& events)
{
    if (!m_in_paste) {
        m_in_paste = true;
        position += paste_start.size();
    }
    auto const end = m_buffer.find(paste_end, position);
    // Short of the end, the last bytes may be the start of the closing sequence.
    std::size_t const keep_from = end != std::string::npos
        ? end
        : std::max(position, m_buffer.size() - std::min(m_buffer.size(), paste_end.size() - 1));
    keep_pasted(std::string_view(m_buffer).substr(position, keep_from - position), events);
    position = keep_from;
    if (end == std::string::npos)
        return false;
    position += paste_end.size();
    end_paste(events);
    return true;
}

void TerminalInputDecoder::keep_pasted(std::string_view bytes, std::vector<TerminalEvent>& events)
{
    if (m_paste_cut)
        return;
    m_paste.append(bytes);
    m_paste_count.feed(bytes);
    if (m_paste_count.count() < longest_paste && m_paste.size() < longest_paste_bytes)
        return;
    hand_on_paste(events);
    m_paste_cut = true;
}

void TerminalInputDecoder::hand_on_paste(std::vector<TerminalEvent>& events)
{
    TerminalEvent event;
    event.kind = TerminalEvent::Kind::paste;
    event.text = std::exchange(m_paste, {});
    events.push_back(std::move(event));
}

// The paste is over: by its closing sequence, or by a silence.
void TerminalInputDecoder::end_paste(std::vector<TerminalEvent>& events)
{
    if (!m_paste_cut)
        hand_on_paste(events);
    m_in_paste = false;
    m_paste_cut = false;
    m_paste.clear();
    m_paste_count = {};
}

// The rest of an overlong sequence, read on as the sequence itself would
// be: parameter bytes, then intermediate bytes, then its final byte, which
// is dropped with it. Any other byte ends it and is read as itself.
std::size_t TerminalInputDecoder::end_of_overlong_sequence()
{
    std::size_t position = 0;
    auto const size = m_buffer.size();
    if (m_overlong == Overlong::in_parameters) {
        while (position < size && is_parameter_byte(m_buffer[position]))
            ++position;
        if (position < size && is_intermediate_byte(m_buffer[position]))
            m_overlong = Overlong::in_intermediates;
    }
    if (m_overlong == Overlong::in_intermediates) {
        while (position < size && is_intermediate_byte(m_buffer[position]))
            ++position;
    }
    if (position == size)
        return position;
    m_overlong = Overlong::no;
    return is_final_byte(m_buffer[position]) ? position + 1 : position;
}

// The timeout passed with a sequence unfinished: what a person typed that
// looks like the start of one.
std::vector<TerminalEvent> TerminalInputDecoder::flush()
{
    m_overlong = Overlong::no;
    std::vector<TerminalEvent> events;
    if (m_in_paste) {
        // A paste whose closing sequence never came: what it brought is
        // the paste, the last bytes kept back for that sequence included.
        keep_pasted(std::exchange(m_buffer, {}), events);
        end_paste(events);
        return events;
    }
    std::string_view rest = m_buffer;
    while (!rest.empty() && rest[0] == escape && (rest.size() == 1 || rest[1] == escape)) {
        events.push_back(key_event(PcKey::Esc));
        rest.remove_prefix(1);
    }
    if (rest == "\x1b[")
        events.push_back(key_event(PcKey::LBracket, { false, false, true }));
    else if (rest == "\x1bO")
        events.push_back(key_event(PcKey::O, { true, false, true }));
    m_buffer.clear();  // any other unfinished sequence is dropped
    return events;
}

TerminalInputDecoder::Step TerminalInputDecoder::parse(std::string_view bytes) const
{
    auto const byte = static_cast<std::uint8_t>(bytes[0]);
    if (byte == escape)
        return parse_escape(bytes);
    if (byte < 0x80)
        return { Status::complete, 1, single_byte_event(byte) };
    return parse_utf8(bytes);
}

TerminalInputDecoder::Step TerminalInputDecoder::parse_escape(std::string_view bytes) const
{
    if (bytes.size() < 2)
        return { Status::incomplete };
    auto const next = static_cast<std::uint8_t>(bytes[1]);
    if (next == '[')
        return parse_csi(bytes);
    if (next == 'O')
        return parse_ss3(bytes);
    if (next == escape) {
        // ESC before a whole key sequence is Alt with that key; otherwise
        // the first ESC is the Esc key.
        auto inner = parse(bytes.substr(1));
        if (inner.status == Status::incomplete)
            return inner;
        if (is_key(inner.event)) {
            inner.event->modifiers.alt = true;
            return { Status::complete, inner.length + 1, inner.event };
        }
        return { Status::complete, 1, key_event(PcKey::Esc) };
    }
    if (next >= 0x80)
        return { Status::complete, 1, std::nullopt };  // Alt with a non-ASCII character: the character alone
    auto event = single_byte_event(next);
    if (event)
        event->modifiers.alt = true;
    return { Status::complete, 2, event };
}

TerminalInputDecoder::Step TerminalInputDecoder::parse_csi(std::string_view bytes) const
{
    // The Linux console's F1-F5: ESC [ [ A to ESC [ [ E.
    if (bytes.size() >= 3 && bytes[2] == '[') {
        if (bytes.size() < 4)
            return { Status::incomplete };
        char const letter = bytes[3];
        if (letter >= 'A' && letter <= 'E')
            return { Status::complete, 4, key_event(offset_key(PcKey::F1, letter - 'A')) };
        return { Status::complete, 4, std::nullopt };
    }
    std::size_t i = 2;
    while (i < bytes.size() && is_parameter_byte(bytes[i]))
        ++i;
    std::size_t const parameters_end = i;
    while (i < bytes.size() && is_intermediate_byte(bytes[i]))
        ++i;
    if (i >= bytes.size()) {
        // Too long to be a sequence: dropped as it comes, up to its final
        // byte, however the reads cut it.
        if (bytes.size() <= longest_sequence)
            return { Status::incomplete };
        return { i > parameters_end ? Status::overlong_in_intermediates : Status::overlong_in_parameters, i };
    }
    if (!is_final_byte(bytes[i]))
        return { Status::complete, i };  // broken off: drop it, read on from the stray byte
    if (i > longest_sequence)
        return { Status::complete, i + 1 };
    return { Status::complete, i + 1, csi_event(bytes.substr(2, i - 2), bytes[i]) };
}

std::optional<TerminalEvent> TerminalInputDecoder::csi_event(std::string_view parameters, char final_byte) const
{
    if (!parameters.empty() && parameters[0] == '?') {
        // Answers: kitty flags CSI ? flags u, device attributes CSI ? ... c.
        TerminalEvent answer;
        if (final_byte == 'u') {
            answer.kind = TerminalEvent::Kind::keyboard_flags;
            answer.flags = static_cast<int>(Parameters(parameters.substr(1)).at(0).value_or(0));
            return answer;
        }
        if (final_byte == 'c') {
            answer.kind = TerminalEvent::Kind::device_attributes;
            return answer;
        }
        return std::nullopt;
    }
    if (!parameters.empty() && (parameters[0] < '0' || parameters[0] > ';'))
        return std::nullopt;  // other private forms: nothing we asked for
    if (final_byte == 'u')
        return kitty_key_event(parameters);

    Parameters const fields(parameters);
    if (final_byte == 'R' && m_expect_cursor_position) {
        TerminalEvent answer;
        answer.kind = TerminalEvent::Kind::cursor_position;
        answer.row = static_cast<int>(fields.at(0).value_or(1));
        answer.column = static_cast<int>(fields.at(1).value_or(1));
        return answer;
    }
    std::optional<PcKey> key;
    KeyModifiers base;
    if (final_byte == '~') {
        key = key_for_tilde_number(static_cast<int>(fields.at(0).value_or(0)));
    } else if (final_byte == 'Z') {
        key = PcKey::Tab;  // CBT -- Shift+Tab
        base.shift = true;
    } else if (final_byte >= 'A' && final_byte <= 'Z') {
        key = key_for_final_byte(final_byte);
    }
    if (!key)
        return std::nullopt;
    auto event = key_event(*key, base);
    apply_modifiers(event, fields.at(1));
    event.action = action_of(fields.at(1, 1), m_kitty_events);
    return event;
}

// CSI code[:shifted[:base]] ; modifiers[:event] ; text u
std::optional<TerminalEvent> TerminalInputDecoder::kitty_key_event(std::string_view parameters) const
{
    Parameters const fields(parameters);
    auto const code = fields.at(0);
    if (!code)
        return std::nullopt;
    TerminalEvent event;
    event.kitty_number = *code;
    apply_modifiers(event, fields.at(1));
    event.action = action_of(fields.at(1, 1), true);

    if (auto functional = kitty_functional_key(*code)) {
        event.key = functional->key;
        event.num_lock = functional->num_lock;
        return event;
    }
    // A character key: the character it types, Shift included where the
    // terminal says what the shifted key gives.
    bool const shift_held = event.modifiers.shift;
    auto const shifted = fields.at(0, 1);
    char32_t const typed = shift_held && shifted ? *shifted : *code;
    if (auto us = us_key_for(typed)) {
        event.key = us->key;
        event.modifiers.shift = us->shifted || (shift_held && !shifted);
        return event;
    }
    if (auto cp437 = cp437_upper_code(typed)) {
        if (event.action == TerminalEvent::Action::release)
            return std::nullopt;
        return character_event(*cp437);
    }
    return std::nullopt;
}

TerminalInputDecoder::Step TerminalInputDecoder::parse_ss3(std::string_view bytes) const
{
    std::size_t i = 2;
    while (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9')
        ++i;
    if (i >= bytes.size())
        return { Status::incomplete };
    auto const key = key_for_final_byte(bytes[i]);
    if (!key)
        return { Status::complete, 2, key_event(PcKey::O, { true, false, true }) };  // Alt+Shift+O
    auto event = key_event(*key);
    if (i > 2)
        apply_modifiers(event, Parameters(bytes.substr(2, i - 2)).at(0));
    return { Status::complete, i + 1, event };
}

TerminalInputDecoder::Step TerminalInputDecoder::parse_utf8(std::string_view bytes) const
{
    auto const lead = static_cast<std::uint8_t>(bytes[0]);
    auto const length = static_cast<std::size_t>(utf8_sequence_length(lead));
    if (length < 2)
        return { Status::complete, 1 };  // not a lead byte
    char32_t c = lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= bytes.size())
            return { Status::incomplete };
        auto const byte = static_cast<std::uint8_t>(bytes[i]);
        if ((byte & 0xC0) != 0x80)
            return { Status::complete, i };  // cut short: drop what came
        c = (c << 6) | (byte & 0x3F);
    }
    // Only the upper half: a pictured control code typed would act as the
    // control (the note symbol as Enter).
    if (auto code = cp437_upper_code(c))
        return { Status::complete, length, character_event(*code) };
    return { Status::complete, length };
}

namespace {

DisplayEvent::Action chord_action(TerminalEvent::Action action)
{
    switch (action) {
    case TerminalEvent::Action::press:
        return DisplayEvent::Action::press;
    case TerminalEvent::Action::repeat:
        return DisplayEvent::Action::repeat;
    case TerminalEvent::Action::release:
        return DisplayEvent::Action::release;
    case TerminalEvent::Action::tap:
        break;
    }
    return DisplayEvent::Action::tap;
}

}

std::optional<DisplayEvent> for_keyboard(TerminalEvent const& event)
{
    switch (event.kind) {
    case TerminalEvent::Kind::key:
        return DisplayEvent::chord_of(
            host_key_usage(event.key), chord_action(event.action), event.modifiers, event.kitty_number, event.num_lock);
    case TerminalEvent::Kind::character:
        return DisplayEvent::character_of(event.character);
    case TerminalEvent::Kind::paste:
        return DisplayEvent::with_text(DisplayEvent::Kind::text_pasted, event.text);
    default:
        return std::nullopt;
    }
}

}
