/*
 * Translates text between code page 437 with CR LF and UTF-8 with LF, as streams that may be cut
 * at any byte. The encoder carries a held CR from one call to the next; the decoder carries the
 * bytes of an unfinished sequence, and whether a CR came last. Each stream therefore needs its own
 * object, and a finish() at its end. Input that cannot be translated ends in refuse(), which
 * throws with the current line number.
 */
#include "platform/shared/unix_text.h"

#include <cstdio>

#include "ground/environment.h"
#include "ground/input_text_error.h"
#include "ground/setting_choice.h"
#include "ground/utf8.h"

namespace zembriol {

namespace {

constexpr char carriage_return = '\r';
constexpr char line_feed = '\n';

std::string code_point_name(char32_t character)
{
    // Sixteen characters hold "U+", the eight hexadecimal digits a 32-bit value can need, and the
    // closing null.
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
    return name;
}

}

TextMode text_mode_named(std::optional<std::string> const& value, std::string_view setting)
{
    return choice_named<TextMode>(value.value_or(""), setting, { "dos", TextMode::dos },
        { "unix", TextMode::unix_tools }, "dos (code page 437, CR LF line ends) or unix (UTF-8, LF line ends)");
}

std::string UnixTextEncoder::encode(std::string_view cp437)
{
    std::string out;
    for (char c : cp437) {
        // A held CR is written only once something other than LF follows: CR LF gives LF, while CR
        // CR LF gives CR LF, as the second CR releases the first and is then held itself.
        if (m_carriage_return && c != line_feed)
            out += carriage_return;
        m_carriage_return = c == carriage_return;
        if (!m_carriage_return)
            append_cp437_as_utf8(out, static_cast<std::uint8_t>(c));
    }
    return out;
}

std::string UnixTextEncoder::finish()
{
    bool const held = m_carriage_return;
    m_carriage_return = false;
    return held ? std::string(1, carriage_return) : std::string();
}

std::optional<std::uint8_t> UnixTextDecoder::feed(std::uint8_t byte)
{
    // An ASCII byte takes this path only between sequences. Inside one it joins the bytes
    // collected so far, so a cut-off sequence is not passed over silently.
    if (m_sequence.empty() && byte < 0x80) {
        bool const after_carriage_return = m_after_carriage_return;
        m_after_carriage_return = byte == carriage_return;
        if (byte == carriage_return || byte == line_feed) {
            if (byte == line_feed && after_carriage_return)
                return std::nullopt;  // the LF of a CR LF
            // Counted at the CR or at a lone LF; the LF of a CR LF has returned above, so no line
            // counts twice.
            ++m_line;
            return static_cast<std::uint8_t>(carriage_return);
        }
        return byte;
    }
    m_after_carriage_return = false;
    m_sequence += static_cast<char>(byte);
    return complete_sequence();
}

std::optional<std::uint8_t> UnixTextDecoder::complete_sequence()
{
    // The first byte alone tells the length, so a wrong one is refused at once and not after more
    // input. For U+00E9 the byte C3 asks for two and gives nothing yet; A9 completes it and gives
    // code 0x82.
    int const length = utf8_sequence_length(static_cast<unsigned char>(m_sequence[0]));
    if (length < 2)
        refuse("a byte that does not begin a UTF-8 character");
    if (m_sequence.size() < static_cast<std::size_t>(length))
        return std::nullopt;
    auto const characters = decode_utf8(m_sequence);
    m_sequence.clear();
    if (characters.size() != 1 || characters[0] == 0xFFFD)
        refuse("a malformed UTF-8 sequence");
    auto const code = cp437_upper_code(characters[0]);
    if (!code) {
        std::string shown;
        append_utf8(shown, characters[0]);
        refuse("the character " + code_point_name(characters[0]) + " (" + shown_value(shown)
            + "), which code page 437 lacks");
    }
    return code;
}

void UnixTextDecoder::finish() const
{
    if (!m_sequence.empty())
        refuse("an unfinished UTF-8 sequence at its end");
}

void UnixTextDecoder::refuse(std::string const& what) const
{
    throw InputTextError("standard input (ZEMBRIOL_TEXT=unix) holds " + what + " on line " + std::to_string(m_line)
        + "; it must be UTF-8 text of characters that code page 437 has");
}

}
