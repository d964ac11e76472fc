/*
 * Turns pasted UTF-8 text into PC keystrokes. One decoding loop, take_characters, serves both the
 * conversion and the running count, so the two treat malformed bytes and dropped characters alike.
 * PasteTyping queues what the conversion gives and hands it to the keyboard services in order, as
 * far as they accept it.
 */
#include "keyboard/paste_typing.h"

#include "ground/utf8.h"
#include "keyboard/pc_key_codes.h"
#include "keyboard/pc_key_us_layout.h"

namespace zembriol {

namespace {

constexpr Keystroke enter_key { 13, 0x1C };
constexpr Keystroke tab_key { 9, 0x0F };

std::optional<Keystroke> keystroke_of(char32_t character)
{
    if (character == '\t')
        return tab_key;
    if (character >= 0x20 && character < 0x7F) {
        // Where no US key is found the character still types, with scan code 0.
        auto const key = us_key_for(character);
        std::uint8_t const scan_code = key ? pc_key_code(key->key).make : 0;
        return Keystroke { static_cast<std::uint8_t>(character), scan_code };
    }
    if (auto const code = cp437_upper_code(character))
        return Keystroke { *code, 0 };
    return std::nullopt;
}

// The start of a character whose last bytes have not come yet.
bool unfinished_character(std::string_view utf8)
{
    auto const length = static_cast<std::size_t>(utf8_sequence_length(static_cast<unsigned char>(utf8[0])));
    if (length <= utf8.size())
        return false;
    // A byte that is not a continuation byte proves the sequence malformed rather than cut short:
    // E2 82 waits for its third byte, E2 41 does not.
    for (std::size_t at = 1; at < utf8.size(); ++at) {
        if ((static_cast<unsigned char>(utf8[at]) & 0xC0) != 0x80)
            return false;
    }
    return true;
}

// Each character of `utf8` in turn (a malformed sequence as U+FFFD) while
// `take` returns true; the bytes left, an unfinished character at the end
// among them, are handed back.
template <typename Take> std::string_view take_characters(std::string_view utf8, Take const& take)
{
    while (!utf8.empty()) {
        auto const length = static_cast<std::size_t>(utf8_sequence_length(static_cast<unsigned char>(utf8[0])));
        if (unfinished_character(utf8))
            break;
        auto const character = decode_utf8_character(utf8);
        if (!take(character.value_or(U'\uFFFD')))
            break;
        // A malformed sequence loses only its first byte, so E2 41 gives U+FFFD and then the
        // letter A.
        utf8.remove_prefix(character ? length : 1);
    }
    return utf8;
}

}

std::vector<Keystroke> keystrokes_of_paste(std::string_view utf8)
{
    std::vector<Keystroke> keystrokes;
    bool after_carriage_return = false;
    take_characters(utf8, [&](char32_t character) {
        if (keystrokes.size() == longest_paste)
            return false;
        // The CR has already typed Enter, so an LF right behind it adds nothing. The LF clears the
        // flag in turn: CR LF LF types two Enters.
        bool const line_feed_of_crlf = character == '\n' && after_carriage_return;
        after_carriage_return = character == '\r';
        if (line_feed_of_crlf)
            return true;
        if (character == '\r' || character == '\n')
            keystrokes.push_back(enter_key);
        else if (auto const keystroke = keystroke_of(character))
            keystrokes.push_back(*keystroke);
        return true;
    });
    return keystrokes;
}

void PastedKeyCount::feed(std::string_view utf8)
{
    m_partial.append(utf8);
    auto const rest = take_characters(m_partial, [this](char32_t character) {
        bool const line_feed_of_crlf = character == '\n' && m_after_carriage_return;
        m_after_carriage_return = character == '\r';
        if (!line_feed_of_crlf && (character == '\r' || character == '\n' || keystroke_of(character)))
            ++m_count;
        return true;
    });
    // The rest is a view into m_partial itself, so it is copied to a new string before the
    // assignment. The count is not capped at longest_paste.
    m_partial = std::string(rest);
}

void PasteTyping::paste(std::string_view utf8)
{
    for (auto keystroke : keystrokes_of_paste(utf8))
        m_keystrokes.push_back(keystroke);
}

bool PasteTyping::type_into(PcKeyboardServices& services)
{
    bool typed = false;
    // A keystroke leaves the queue only after the services took it; a refused one stays in front
    // for the next call.
    while (!m_keystrokes.empty() && services.push(m_keystrokes.front())) {
        m_keystrokes.pop_front();
        typed = true;
    }
    return typed;
}

}
