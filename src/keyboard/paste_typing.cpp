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
        auto const key = us_key_for(character);
        std::uint8_t const scan_code = key ? pc_key_code(key->key).make : 0;
        return Keystroke { static_cast<std::uint8_t>(character), scan_code };
    }
    if (auto const code = cp437_upper_code(character))
        return Keystroke { *code, 0 };
    return std::nullopt;
}

}

std::vector<Keystroke> keystrokes_of_paste(std::string_view utf8)
{
    auto characters = decode_utf8(utf8);
    if (characters.size() > longest_paste)
        characters.resize(longest_paste);
    std::vector<Keystroke> keystrokes;
    for (std::size_t at = 0; at < characters.size(); ++at) {
        auto const character = characters[at];
        if (character == '\r' || character == '\n') {
            keystrokes.push_back(enter_key);
            if (character == '\r' && at + 1 < characters.size() && characters[at + 1] == '\n')
                ++at;
        } else if (auto const keystroke = keystroke_of(character)) {
            keystrokes.push_back(*keystroke);
        }
    }
    return keystrokes;
}

void PasteTyping::paste(std::string_view utf8)
{
    for (auto keystroke : keystrokes_of_paste(utf8))
        m_keystrokes.push_back(keystroke);
}

bool PasteTyping::type_into(PcKeyboardServices& services)
{
    bool typed = false;
    while (!m_keystrokes.empty() && services.push(m_keystrokes.front())) {
        m_keystrokes.pop_front();
        typed = true;
    }
    return typed;
}

}
