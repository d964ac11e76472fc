/*
 * Ties each PC key to its name and its make code in one constant table, and answers two questions
 * from it. A key is looked up by using its enumerator value as the table index, which works
 * because compile-time checks hold the table to PcKey's order and length. A name is looked up by a
 * linear search, first through a short list of aliases and then through the table itself. Nothing
 * here changes at run time, so the calls may come in any order.
 */
#include "keyboard/pc_keys.h"

#include <array>

#include "keyboard/pc_key_codes.h"

namespace zembriol {

namespace {

struct KeyEntry {
    // Equals the entry's own index in the table; it is stored so that the order can be checked at
    // compile time.
    PcKey key;
    std::string_view name;
    // The scan code byte alone does not tell keys apart: 0x52 belongs to both Insert and KP0, and
    // 0x1D to both Ctrl keys. The form beside it makes the difference.
    PcKeyCode code;
};

using enum PcKeyForm;

// Every key of the keyboard with its key-script name and its make code.
// clang-format off
constexpr KeyEntry key_table[] = {
    { PcKey::A, "A", { 0x1E, plain } }, { PcKey::B, "B", { 0x30, plain } },
    { PcKey::C, "C", { 0x2E, plain } }, { PcKey::D, "D", { 0x20, plain } },
    { PcKey::E, "E", { 0x12, plain } }, { PcKey::F, "F", { 0x21, plain } },
    { PcKey::G, "G", { 0x22, plain } }, { PcKey::H, "H", { 0x23, plain } },
    { PcKey::I, "I", { 0x17, plain } }, { PcKey::J, "J", { 0x24, plain } },
    { PcKey::K, "K", { 0x25, plain } }, { PcKey::L, "L", { 0x26, plain } },
    { PcKey::M, "M", { 0x32, plain } }, { PcKey::N, "N", { 0x31, plain } },
    { PcKey::O, "O", { 0x18, plain } }, { PcKey::P, "P", { 0x19, plain } },
    { PcKey::Q, "Q", { 0x10, plain } }, { PcKey::R, "R", { 0x13, plain } },
    { PcKey::S, "S", { 0x1F, plain } }, { PcKey::T, "T", { 0x14, plain } },
    { PcKey::U, "U", { 0x16, plain } }, { PcKey::V, "V", { 0x2F, plain } },
    { PcKey::W, "W", { 0x11, plain } }, { PcKey::X, "X", { 0x2D, plain } },
    { PcKey::Y, "Y", { 0x15, plain } }, { PcKey::Z, "Z", { 0x2C, plain } },
    { PcKey::Digit0, "0", { 0x0B, plain } }, { PcKey::Digit1, "1", { 0x02, plain } },
    { PcKey::Digit2, "2", { 0x03, plain } }, { PcKey::Digit3, "3", { 0x04, plain } },
    { PcKey::Digit4, "4", { 0x05, plain } }, { PcKey::Digit5, "5", { 0x06, plain } },
    { PcKey::Digit6, "6", { 0x07, plain } }, { PcKey::Digit7, "7", { 0x08, plain } },
    { PcKey::Digit8, "8", { 0x09, plain } }, { PcKey::Digit9, "9", { 0x0A, plain } },
    { PcKey::F1, "F1", { 0x3B, plain } }, { PcKey::F2, "F2", { 0x3C, plain } },
    { PcKey::F3, "F3", { 0x3D, plain } }, { PcKey::F4, "F4", { 0x3E, plain } },
    { PcKey::F5, "F5", { 0x3F, plain } }, { PcKey::F6, "F6", { 0x40, plain } },
    { PcKey::F7, "F7", { 0x41, plain } }, { PcKey::F8, "F8", { 0x42, plain } },
    { PcKey::F9, "F9", { 0x43, plain } }, { PcKey::F10, "F10", { 0x44, plain } },
    { PcKey::F11, "F11", { 0x57, plain } }, { PcKey::F12, "F12", { 0x58, plain } },
    { PcKey::Enter, "Enter", { 0x1C, plain } },
    { PcKey::Esc, "Esc", { 0x01, plain } },
    { PcKey::Backspace, "Backspace", { 0x0E, plain } },
    { PcKey::Tab, "Tab", { 0x0F, plain } },
    { PcKey::Space, "Space", { 0x39, plain } },
    { PcKey::Minus, "Minus", { 0x0C, plain } },
    { PcKey::Equals, "Equals", { 0x0D, plain } },
    { PcKey::Comma, "Comma", { 0x33, plain } },
    { PcKey::Period, "Period", { 0x34, plain } },
    { PcKey::Slash, "Slash", { 0x35, plain } },
    { PcKey::Semicolon, "Semicolon", { 0x27, plain } },
    { PcKey::Quote, "Quote", { 0x28, plain } },
    { PcKey::Backquote, "Backquote", { 0x29, plain } },
    { PcKey::LBracket, "LBracket", { 0x1A, plain } },
    { PcKey::RBracket, "RBracket", { 0x1B, plain } },
    { PcKey::Backslash, "Backslash", { 0x2B, plain } },
    { PcKey::NonUsBackslash, "NonUsBackslash", { 0x56, plain } },
    { PcKey::Insert, "Insert", { 0x52, gray } },
    { PcKey::Delete, "Delete", { 0x53, gray } },
    { PcKey::Home, "Home", { 0x47, gray } },
    { PcKey::End, "End", { 0x4F, gray } },
    { PcKey::PageUp, "PageUp", { 0x49, gray } },
    { PcKey::PageDown, "PageDown", { 0x51, gray } },
    { PcKey::Up, "Up", { 0x48, gray } },
    { PcKey::Down, "Down", { 0x50, gray } },
    { PcKey::Left, "Left", { 0x4B, gray } },
    { PcKey::Right, "Right", { 0x4D, gray } },
    { PcKey::KP0, "KP0", { 0x52, plain } }, { PcKey::KP1, "KP1", { 0x4F, plain } },
    { PcKey::KP2, "KP2", { 0x50, plain } }, { PcKey::KP3, "KP3", { 0x51, plain } },
    { PcKey::KP4, "KP4", { 0x4B, plain } }, { PcKey::KP5, "KP5", { 0x4C, plain } },
    { PcKey::KP6, "KP6", { 0x4D, plain } }, { PcKey::KP7, "KP7", { 0x47, plain } },
    { PcKey::KP8, "KP8", { 0x48, plain } }, { PcKey::KP9, "KP9", { 0x49, plain } },
    { PcKey::KPPeriod, "KP.", { 0x53, plain } },
    { PcKey::KPPlus, "KP+", { 0x4E, plain } },
    { PcKey::KPMinus, "KP-", { 0x4A, plain } },
    { PcKey::KPStar, "KP*", { 0x37, plain } },
    { PcKey::KPSlash, "KP/", { 0x35, gray_slash } },
    { PcKey::KPEnter, "KPEnter", { 0x1C, prefixed } },
    { PcKey::NumLock, "NumLock", { 0x45, plain } },
    { PcKey::CapsLock, "CapsLock", { 0x3A, plain } },
    { PcKey::ScrollLock, "ScrollLock", { 0x46, plain } },
    { PcKey::PrintScreen, "PrintScreen", { 0x37, print_screen } },
    { PcKey::Pause, "Pause", { 0x45, pause } },
    { PcKey::LShift, "LShift", { 0x2A, plain } },
    { PcKey::RShift, "RShift", { 0x36, plain } },
    { PcKey::LCtrl, "LCtrl", { 0x1D, plain } },
    { PcKey::RCtrl, "RCtrl", { 0x1D, prefixed } },
    { PcKey::LAlt, "LAlt", { 0x38, plain } },
    { PcKey::RAlt, "RAlt", { 0x38, prefixed } },
};
// clang-format on

constexpr std::size_t key_count = static_cast<std::size_t>(PcKey::RAlt) + 1;
// The count is taken from RAlt, so RAlt has to stay the last enumerator. A key added before it
// without a table entry stops the build here.
static_assert(std::size(key_table) == key_count);

// Compares each entry's enumerator value with its position: A must be at 0, Z at 25 and Digit0 at
// 26. The length check above keeps the loop inside the table.
constexpr bool table_in_key_order()
{
    for (std::size_t i = 0; i < key_count; ++i) {
        if (static_cast<std::size_t>(key_table[i].key) != i)
            return false;
    }
    return true;
}
// Without this, two entries in swapped places would still compile, and each of the two keys would
// get the other's code.
static_assert(table_in_key_order(), "key_table is indexed by PcKey");

// Leads to a key rather than to a code, so an alias cannot drift from the make code of the key it
// stands for.
struct KeyAlias {
    std::string_view name;
    PcKey key;
};

// Other names of keys, as the keycaps and the README write them.
constexpr KeyAlias key_aliases[] = {
    { "Break", PcKey::Pause },  // with Ctrl held
    { "Del", PcKey::Delete },
    { "Ins", PcKey::Insert },
    { "PgUp", PcKey::PageUp },
    { "PgDn", PcKey::PageDown },
    { "PrtSc", PcKey::PrintScreen },
    { "Print Screen", PcKey::PrintScreen },
    { "Num Lock", PcKey::NumLock },
    { "Caps Lock", PcKey::CapsLock },
    { "Scroll Lock", PcKey::ScrollLock },
};

}

// The match is exact, including case and spaces: "PgUp" and "PageUp" both give PcKey::PageUp, but
// "pgup" and "Page Up" give nothing, and neither does an empty name.
std::optional<PcKey> pc_key_from_name(std::string_view name)
{
    // No alias repeats a name from the table, so the order of the two searches does not affect the
    // result; if one did, the alias would win.
    for (auto const& alias : key_aliases) {
        if (alias.name == name)
            return alias.key;
    }
    // A bare digit names the key of the main block and the keypad needs its prefix: "7" is Digit7,
    // "KP7" is KP7.
    for (auto const& entry : key_table) {
        if (entry.name == name)
            return entry.key;
    }
    return std::nullopt;
}

// The key must be one of PcKey's enumerators, since its value goes straight in as the index: B has
// the value 1 and gets the second entry, 0x30.
PcKeyCode pc_key_code(PcKey key) { return key_table[static_cast<std::size_t>(key)].code; }

}
