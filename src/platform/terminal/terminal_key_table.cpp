/*
 * Translates what a terminal sends for a key, be it a control byte, a sequence's number or final
 * byte, or a kitty key number, into the PC key it stands for. Control bytes go through a switch
 * and a range check; the other three lookups scan a constant table from the top and return the
 * first match. Keys within each table are unique, so row order does not affect the result. Input
 * without an entry gives an empty optional, which the caller must check. Nothing here changes at
 * run time, so calls may come in any order.
 */
#include "platform/terminal/terminal_key_table.h"

namespace zembriol {

namespace {

struct NumberRow {
    int number;
    PcKey key;
};

// CSI n ~. 1 and 7 are Home, 4 and 8 End in the different terminal families;
// 11-15 are F1-F5 of the VT220 family.
// clang-format off
constexpr NumberRow tilde_rows[] = {
    { 1, PcKey::Home }, { 2, PcKey::Insert }, { 3, PcKey::Delete }, { 4, PcKey::End },
    { 5, PcKey::PageUp }, { 6, PcKey::PageDown }, { 7, PcKey::Home }, { 8, PcKey::End },
    { 11, PcKey::F1 }, { 12, PcKey::F2 }, { 13, PcKey::F3 }, { 14, PcKey::F4 }, { 15, PcKey::F5 },
    { 17, PcKey::F6 }, { 18, PcKey::F7 }, { 19, PcKey::F8 }, { 20, PcKey::F9 }, { 21, PcKey::F10 },
    { 23, PcKey::F11 }, { 24, PcKey::F12 },
};
// clang-format on

struct FinalRow {
    // Compared exactly, so case matters: 'P' is F1 but 'p' is keypad 0.
    char final_byte;
    PcKey key;
};

// clang-format off
constexpr FinalRow final_rows[] = {
    { 'A', PcKey::Up }, { 'B', PcKey::Down }, { 'C', PcKey::Right }, { 'D', PcKey::Left },
    { 'H', PcKey::Home }, { 'F', PcKey::End }, { 'E', PcKey::KP5 },
    { 'P', PcKey::F1 }, { 'Q', PcKey::F2 }, { 'R', PcKey::F3 }, { 'S', PcKey::F4 },
    // The keypad in application mode (SS3 only).
    { 'M', PcKey::KPEnter }, { 'j', PcKey::KPStar }, { 'k', PcKey::KPPlus }, { 'm', PcKey::KPMinus },
    { 'n', PcKey::KPPeriod }, { 'o', PcKey::KPSlash },
    { 'p', PcKey::KP0 }, { 'q', PcKey::KP1 }, { 'r', PcKey::KP2 }, { 's', PcKey::KP3 }, { 't', PcKey::KP4 },
    { 'u', PcKey::KP5 }, { 'v', PcKey::KP6 }, { 'w', PcKey::KP7 }, { 'x', PcKey::KP8 }, { 'y', PcKey::KP9 },
};
// clang-format on

struct KittyRow {
    std::uint32_t number;
    PcKey key;
    // Three states: true, false, or empty for a key that reads the same under either Num Lock
    // state. Test for a value before reading it, since false is not the same as empty.
    std::optional<bool> num_lock;
};

// Each of these keypad keys has two numbers, one per Num Lock state: 57399 is KP0 with true, 57425
// is KP0 with false.
constexpr auto digits = std::optional<bool> { true };
constexpr auto cursor = std::optional<bool> { false };

// clang-format off
constexpr KittyRow kitty_rows[] = {
    { 27, PcKey::Esc, {} }, { 13, PcKey::Enter, {} }, { 9, PcKey::Tab, {} }, { 127, PcKey::Backspace, {} },
    { 57358, PcKey::CapsLock, {} }, { 57359, PcKey::ScrollLock, {} }, { 57360, PcKey::NumLock, {} },
    { 57361, PcKey::PrintScreen, {} }, { 57362, PcKey::Pause, {} },
    { 57399, PcKey::KP0, digits }, { 57400, PcKey::KP1, digits }, { 57401, PcKey::KP2, digits },
    { 57402, PcKey::KP3, digits }, { 57403, PcKey::KP4, digits }, { 57404, PcKey::KP5, digits },
    { 57405, PcKey::KP6, digits }, { 57406, PcKey::KP7, digits }, { 57407, PcKey::KP8, digits },
    { 57408, PcKey::KP9, digits }, { 57409, PcKey::KPPeriod, digits },
    { 57410, PcKey::KPSlash, {} }, { 57411, PcKey::KPStar, {} }, { 57412, PcKey::KPMinus, {} },
    { 57413, PcKey::KPPlus, {} }, { 57414, PcKey::KPEnter, {} },
    { 57417, PcKey::KP4, cursor }, { 57418, PcKey::KP6, cursor }, { 57419, PcKey::KP8, cursor },
    { 57420, PcKey::KP2, cursor }, { 57421, PcKey::KP9, cursor }, { 57422, PcKey::KP3, cursor },
    { 57423, PcKey::KP7, cursor }, { 57424, PcKey::KP1, cursor }, { 57425, PcKey::KP0, cursor },
    { 57426, PcKey::KPPeriod, cursor }, { 57427, PcKey::KP5, cursor },
    { 57441, PcKey::LShift, {} }, { 57442, PcKey::LCtrl, {} }, { 57443, PcKey::LAlt, {} },
    { 57447, PcKey::RShift, {} }, { 57448, PcKey::RCtrl, {} }, { 57449, PcKey::RAlt, {} },
};
// clang-format on

}

std::optional<ControlKey> control_key_for(std::uint8_t byte)
{
    switch (byte) {
    case 0x00:
        return ControlKey { PcKey::Digit2, true };  // Ctrl+@, Ctrl+Space
    case 0x08:
        return ControlKey { PcKey::Backspace, false };  // the Backspace of ^H terminals
    case 0x09:
        return ControlKey { PcKey::Tab, false };
    case 0x0D:
        return ControlKey { PcKey::Enter, false };
    case 0x1B:
        return ControlKey { PcKey::Esc, false };
    case 0x1C:
        return ControlKey { PcKey::Backslash, true };
    case 0x1D:
        return ControlKey { PcKey::RBracket, true };
    case 0x1E:
        return ControlKey { PcKey::Digit6, true };  // Ctrl+^
    case 0x1F:
        return ControlKey { PcKey::Minus, true };  // Ctrl+_
    case 0x7F:
        return ControlKey { PcKey::Backspace, false };
    default:
        break;
    }
    // The remaining bytes count up from Ctrl+A at 0x01, so 0x03 is offset 2 from A, giving Ctrl+C,
    // and 0x0A is offset 9, giving Ctrl+J.
    if (byte >= 0x01 && byte <= 0x1A)
        return ControlKey { offset_key(PcKey::A, byte - 1), true };
    // Reached by 0x20 to 0x7E and by 0x80 and above, which are not control bytes.
    return std::nullopt;
}

std::optional<PcKey> key_for_tilde_number(int number)
{
    for (auto const& row : tilde_rows) {
        if (row.number == number)
            return row.key;
    }
    // The numbering has gaps, so 9, 10, 16 and 22 end here, as does anything above 24.
    return std::nullopt;
}

std::optional<PcKey> key_for_final_byte(char final_byte)
{
    for (auto const& row : final_rows) {
        if (row.final_byte == final_byte)
            return row.key;
    }
    return std::nullopt;
}

std::optional<KittyKey> kitty_functional_key(std::uint32_t number)
{
    for (auto const& row : kitty_rows) {
        if (row.number == number)
            return KittyKey { row.key, row.num_lock };
    }
    // Numbers of ordinary characters end here too, such as 97 for the letter a.
    return std::nullopt;
}

}
