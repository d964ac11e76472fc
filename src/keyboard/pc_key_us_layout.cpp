/*
 * Works out which key of a US keyboard types a character and whether Shift goes with it. Letters
 * and digits are computed from their distance to the first of their run in PcKey, while the space,
 * the punctuation and the shifted digit keys come from a table.
 */
#include "keyboard/pc_key_us_layout.h"

namespace zembriol {

namespace {

struct CharacterRow {
    char character;
    PcKey key;
    bool shifted;
};

// The US keycaps of the printable characters that are not letters or digits.
// clang-format off
constexpr CharacterRow character_rows[] = {
    { ' ', PcKey::Space, false },
    { '!', PcKey::Digit1, true }, { '@', PcKey::Digit2, true }, { '#', PcKey::Digit3, true },
    { '$', PcKey::Digit4, true }, { '%', PcKey::Digit5, true }, { '^', PcKey::Digit6, true },
    { '&', PcKey::Digit7, true }, { '*', PcKey::Digit8, true }, { '(', PcKey::Digit9, true },
    { ')', PcKey::Digit0, true },
    { '-', PcKey::Minus, false }, { '_', PcKey::Minus, true },
    { '=', PcKey::Equals, false }, { '+', PcKey::Equals, true },
    { '[', PcKey::LBracket, false }, { '{', PcKey::LBracket, true },
    { ']', PcKey::RBracket, false }, { '}', PcKey::RBracket, true },
    { '\\', PcKey::Backslash, false }, { '|', PcKey::Backslash, true },
    { ';', PcKey::Semicolon, false }, { ':', PcKey::Semicolon, true },
    { '\'', PcKey::Quote, false }, { '"', PcKey::Quote, true },
    { '`', PcKey::Backquote, false }, { '~', PcKey::Backquote, true },
    { ',', PcKey::Comma, false }, { '<', PcKey::Comma, true },
    { '.', PcKey::Period, false }, { '>', PcKey::Period, true },
    { '/', PcKey::Slash, false }, { '?', PcKey::Slash, true },
};
// clang-format on

}

std::optional<UsKey> us_key_for(char32_t c)
{
    // 'c' lies 2 after 'a', so it gives the key two places after A. This relies on PcKey keeping
    // its letters consecutive.
    if (c >= 'a' && c <= 'z')
        return UsKey { offset_key(PcKey::A, static_cast<int>(c - 'a')), false };
    if (c >= 'A' && c <= 'Z')
        return UsKey { offset_key(PcKey::A, static_cast<int>(c - 'A')), true };
    // The run starts at Digit0, not at Digit1 as on the keycaps, so '7' gives offset 7 and Digit7.
    if (c >= '0' && c <= '9')
        return UsKey { offset_key(PcKey::Digit0, static_cast<int>(c - '0')), false };
    for (auto const& row : character_rows) {
        if (static_cast<char32_t>(row.character) == c)
            return UsKey { row.key, row.shifted };
    }
    // Control characters such as tab and newline, and everything beyond ASCII, end here.
    return std::nullopt;
}

}
