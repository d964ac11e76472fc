/*
 * Turns the text of a key script into a list of lines for the headless display to carry out. The
 * text is cut into lines, blank and '#' lines are dropped, and each remaining line is split into a
 * directive and its argument. A LineParser made for that one line then expands it into key presses
 * and releases, a delay or a snapshot name. The first bad line throws KeyScriptError with its
 * source name and line number, so no partial script is returned.
 */
#include "platform/headless/key_script.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "ground/bad_setting.h"
#include "keyboard/pc_key_us_layout.h"
#include "platform/headless/key_script_file.h"
#include "platform/shared/plain_file_name.h"

namespace zembriol {

namespace {

// Longest pause a `wait` may ask for: a day.
constexpr long long longest_wait_ms = 24LL * 60 * 60 * 1000;

// Expects '0' to '9', which alt_code has checked: '7' is the key at offset 7 from KP0.
PcKey keypad_digit(char digit) { return offset_key(PcKey::KP0, digit - '0'); }

void tap(std::vector<KeyAction>& actions, PcKey key)
{
    actions.push_back({ KeyAction::Kind::press, key });
    actions.push_back({ KeyAction::Kind::release, key });
}

// Presses the held keys in order, taps the key, releases them in reverse.
std::vector<KeyAction> tap_holding(std::vector<PcKey> const& held, PcKey key)
{
    std::vector<KeyAction> actions;
    // Two actions for each held key and two for the tap: Ctrl and Shift held around one key make
    // six.
    actions.reserve(2 * held.size() + 2);
    for (auto modifier : held)
        actions.push_back({ KeyAction::Kind::press, modifier });
    tap(actions, key);
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        actions.push_back({ KeyAction::Kind::release, *it });
    return actions;
}

std::string_view trim(std::string_view text)
{
    auto const first = text.find_first_not_of(" \t");
    // Text of blanks only must stop here, because substr throws when its start is npos.
    if (first == std::string_view::npos)
        return {};
    auto const last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Reports a fault of one line: "FILE:LINE: what".
class LineParser {
public:
    LineParser(std::string_view source_name, int line_number)
        : m_source_name(source_name)
        , m_line_number(line_number)
    {
    }

    KeyScriptLine parse(std::string_view directive, std::string_view argument, std::string_view raw_rest)
    {
        KeyScriptLine line;
        line.line_number = m_line_number;
        // Only type gets the untrimmed rest, since blanks are characters it must press. The key
        // directives leave the line's kind as it was constructed.
        if (directive == "type")
            line.actions = type_text(raw_rest);
        else if (directive == "key")
            line.actions = key_combo(argument);
        else if (directive == "press" || directive == "release")
            line.actions = raw_key(directive, argument);
        else if (directive == "alt-code")
            line.actions = alt_code(argument);
        else if (directive == "wait") {
            line.kind = KeyScriptLine::Kind::wait;
            line.delay = std::chrono::milliseconds { milliseconds(argument) };
        } else if (directive == "snap") {
            line.kind = KeyScriptLine::Kind::snap;
            line.snapshot_name = snapshot_name(argument);
        } else
            fail("unknown directive \"" + shown_value(directive)
                + "\" (expected type, key, press, release, alt-code, wait or snap)");
        return line;
    }

private:
    [[noreturn]] void fail(std::string const& what) const
    {
        throw KeyScriptError(shown_value(m_source_name) + ":" + std::to_string(m_line_number) + ": " + what);
    }

    PcKey key_named(std::string_view name) const
    {
        if (name.empty())
            fail("a key name is missing");
        auto key = pc_key_from_name(name);
        if (!key)
            fail("unknown key name \"" + shown_value(name) + "\"");
        return *key;
    }

    std::vector<KeyAction> type_text(std::string_view text) const
    {
        std::vector<KeyAction> actions;
        for (char c : text) {
            auto typed = us_key_for(c);
            if (!typed) {
                // Going through unsigned char makes a byte above 127 show as 128 to 255 instead of
                // a negative number or a huge one.
                auto const code = static_cast<unsigned>(static_cast<unsigned char>(c));
                fail("type takes printable ASCII only (found the byte " + std::to_string(code) + ")");
            }
            // Shift is pressed and released around each shifted character by itself, so two in a
            // row make eight actions.
            if (typed->shifted) {
                auto shifted = tap_holding({ PcKey::LShift }, typed->key);
                actions.insert(actions.end(), shifted.begin(), shifted.end());
            } else
                tap(actions, typed->key);
        }
        return actions;
    }

    std::vector<KeyAction> key_combo(std::string_view combo) const
    {
        struct Prefix {
            std::string_view text;
            PcKey modifier;
        };
        static constexpr Prefix prefixes[]
            = { { "Ctrl+", PcKey::LCtrl }, { "Shift+", PcKey::LShift }, { "Alt+", PcKey::LAlt } };

        std::vector<PcKey> held;
        bool found = true;
        // Each match shortens the combo and asks for another pass, so prefixes may come in any
        // order and are held in the order written. "Shift+Ctrl+F1" takes Shift in the first pass
        // and Ctrl in the second; the third finds nothing and leaves "F1". A repeated prefix is
        // removed but held only once.
        while (found) {
            found = false;
            for (auto const& prefix : prefixes) {
                if (combo.starts_with(prefix.text)) {
                    if (std::find(held.begin(), held.end(), prefix.modifier) == held.end())
                        held.push_back(prefix.modifier);
                    combo.remove_prefix(prefix.text.size());
                    found = true;
                }
            }
        }
        // Break is no key of its own: Pause with Ctrl held.
        if (combo == "Break") {
            // Ctrl goes in front when it was not written: "Shift+Break" presses Ctrl, Shift, then
            // Pause. "Ctrl+Break" gives the same actions as "Break".
            if (std::find(held.begin(), held.end(), PcKey::LCtrl) == held.end())
                held.insert(held.begin(), PcKey::LCtrl);
            return tap_holding(held, PcKey::Pause);
        }
        return tap_holding(held, key_named(combo));
    }

    std::vector<KeyAction> raw_key(std::string_view directive, std::string_view name) const
    {
        if (name == "Break")
            fail("Break is Ctrl with Pause, not a key of its own: use \"key Break\", or press LCtrl and Pause");
        // Makes one action and no matching one, so a key can stay down over several lines until a
        // release line names it.
        auto const kind = directive == "press" ? KeyAction::Kind::press : KeyAction::Kind::release;
        return { { kind, key_named(name) } };
    }

    std::vector<KeyAction> alt_code(std::string_view number) const
    {
        if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos)
            fail("alt-code takes a decimal number, as \"alt-code 254\"");
        // LAlt stays down around all the digits. They are tapped as written and never read as a
        // number, so leading zeros are kept: "254" makes 1 + 3 * 2 + 1 = 8 actions.
        std::vector<KeyAction> actions { { KeyAction::Kind::press, PcKey::LAlt } };
        for (char digit : number)
            tap(actions, keypad_digit(digit));
        actions.push_back({ KeyAction::Kind::release, PcKey::LAlt });
        return actions;
    }

    long long milliseconds(std::string_view number) const
    {
        long long value = 0;
        auto const* end = number.data() + number.size();
        auto const [stop, error] = std::from_chars(number.data(), end, value);
        // The stop check refuses trailing text such as "10ms", and the error check a number too
        // large for long long. The test for '-' is needed for "-0", which parses to 0 and would
        // pass the range check.
        if (number.empty() || error != std::errc {} || stop != end || value < 0 || number[0] == '-'
            || value > longest_wait_ms)
            fail("wait takes a number of milliseconds from 0 to " + std::to_string(longest_wait_ms));
        return value;
    }

    std::string snapshot_name(std::string_view name) const
    {
        if (!is_plain_file_name(name))
            fail("snap takes a plain file name (no '/' and no \"..\"): \"" + shown_value(name) + "\"");
        return std::string(name);
    }

    std::string_view m_source_name;
    int m_line_number;
};

}

KeyScript parse_key_script(std::string_view text, std::string_view source_name)
{
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    // Left in place, the mark would become part of the first line's directive, or hide a '#'
    // there.
    if (text.starts_with(byte_order_mark))
        text.remove_prefix(byte_order_mark.size());

    KeyScript script;
    int line_number = 0;
    while (!text.empty()) {
        auto const end = text.find('\n');
        auto line = text.substr(0, end);
        // A last line without a newline takes all that is left, so the loop ends. The view always
        // shrinks before any continue.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Counted before blank and comment lines are skipped, so that reported numbers match the
        // lines of the text.
        ++line_number;
        if (line.ends_with('\r'))
            line.remove_suffix(1);

        auto const content = trim(line);
        if (content.empty() || content.front() == '#')
            continue;
        // The directive, then (for `type`) the rest after exactly one blank.
        auto const start = line.find_first_not_of(" \t");
        // The start is always found, because a line of blanks only was skipped above.
        auto const after_start = line.substr(start);
        auto const directive_end = after_start.find_first_of(" \t");
        auto const directive = after_start.substr(0, directive_end);
        std::string_view raw_rest;
        // Only one blank is dropped: "type", two spaces and "a" presses space and then a. A
        // directive with nothing after it leaves the rest empty.
        if (directive_end != std::string_view::npos)
            raw_rest = after_start.substr(directive_end + 1);
        LineParser parser(source_name, line_number);
        script.push_back(parser.parse(directive, trim(raw_rest), raw_rest));
    }
    return script;
}

KeyScript load_key_script(std::string const& path)
{
    auto const text = read_key_script_file(path);
    // The path doubles as the source name that starts each fault message.
    return parse_key_script(text, path);
}

}
