/*
 * Maps host keys, identified by USB usage number or browser key name, to keys of the PC keyboard,
 * or to bare scan codes for keys that have no PcKey. One constant table serves all lookups, each a
 * linear search from the top, and the pointers returned lead into that table, so they stay valid
 * and are not to be freed. A row holds either a PcKey or a make code: a caller has to check the
 * key field, and extra_key_press and extra_key_release build the bytes for rows without one.
 */
#include "keyboard/host_key_codes.h"

#include <algorithm>
#include <iterator>

#include "keyboard/scan_codes.h"

namespace zembriol {

namespace {

using scan::break_bit;
using scan::gray_prefix;

// The make code stays 0 because the bytes for a PcKey come from the ScanCodeEncoder; passing such
// a row to extra_key_press would yield a lone 0 byte.
constexpr HostKeyCode key(std::uint16_t usage, std::string_view name, PcKey pc_key)
{
    return { usage, name, pc_key, 0, false };
}
// The empty key field marks a row that has a code but no PcKey; ChordKeys::deliver_key drops such
// keys.
constexpr HostKeyCode extra(std::uint16_t usage, std::string_view name, std::uint8_t make)
{
    return { usage, name, std::nullopt, make, false };
}
constexpr HostKeyCode extra_prefixed(std::uint16_t usage, std::string_view name, std::uint8_t make)
{
    return { usage, name, std::nullopt, make, true };
}

// Host keys to the keys of the PC keyboard, one row per key; keys not
// listed have no scan code set 1 code. Where two host keys are one PC key,
// the browser names both alike and the first row answers to the name.
// clang-format off
constexpr HostKeyCode key_codes[] = {
    key(4, "KeyA", PcKey::A), key(5, "KeyB", PcKey::B), key(6, "KeyC", PcKey::C),
    key(7, "KeyD", PcKey::D), key(8, "KeyE", PcKey::E), key(9, "KeyF", PcKey::F),
    key(10, "KeyG", PcKey::G), key(11, "KeyH", PcKey::H), key(12, "KeyI", PcKey::I),
    key(13, "KeyJ", PcKey::J), key(14, "KeyK", PcKey::K), key(15, "KeyL", PcKey::L),
    key(16, "KeyM", PcKey::M), key(17, "KeyN", PcKey::N), key(18, "KeyO", PcKey::O),
    key(19, "KeyP", PcKey::P), key(20, "KeyQ", PcKey::Q), key(21, "KeyR", PcKey::R),
    key(22, "KeyS", PcKey::S), key(23, "KeyT", PcKey::T), key(24, "KeyU", PcKey::U),
    key(25, "KeyV", PcKey::V), key(26, "KeyW", PcKey::W), key(27, "KeyX", PcKey::X),
    key(28, "KeyY", PcKey::Y), key(29, "KeyZ", PcKey::Z),
    key(30, "Digit1", PcKey::Digit1), key(31, "Digit2", PcKey::Digit2), key(32, "Digit3", PcKey::Digit3),
    key(33, "Digit4", PcKey::Digit4), key(34, "Digit5", PcKey::Digit5), key(35, "Digit6", PcKey::Digit6),
    key(36, "Digit7", PcKey::Digit7), key(37, "Digit8", PcKey::Digit8), key(38, "Digit9", PcKey::Digit9),
    key(39, "Digit0", PcKey::Digit0),
    key(40, "Enter", PcKey::Enter),
    key(41, "Escape", PcKey::Esc),
    key(42, "Backspace", PcKey::Backspace),
    key(43, "Tab", PcKey::Tab),
    key(44, "Space", PcKey::Space),
    key(45, "Minus", PcKey::Minus),
    key(46, "Equal", PcKey::Equals),
    key(47, "BracketLeft", PcKey::LBracket),
    key(48, "BracketRight", PcKey::RBracket),
    key(49, "Backslash", PcKey::Backslash),
    key(50, "Backslash", PcKey::Backslash),  // the ISO key left of Enter
    key(51, "Semicolon", PcKey::Semicolon),
    key(52, "Quote", PcKey::Quote),
    key(53, "Backquote", PcKey::Backquote),
    key(54, "Comma", PcKey::Comma),
    key(55, "Period", PcKey::Period),
    key(56, "Slash", PcKey::Slash),
    key(57, "CapsLock", PcKey::CapsLock),
    key(58, "F1", PcKey::F1), key(59, "F2", PcKey::F2), key(60, "F3", PcKey::F3),
    key(61, "F4", PcKey::F4), key(62, "F5", PcKey::F5), key(63, "F6", PcKey::F6),
    key(64, "F7", PcKey::F7), key(65, "F8", PcKey::F8), key(66, "F9", PcKey::F9),
    key(67, "F10", PcKey::F10), key(68, "F11", PcKey::F11), key(69, "F12", PcKey::F12),
    key(70, "PrintScreen", PcKey::PrintScreen),
    key(71, "ScrollLock", PcKey::ScrollLock),
    key(72, "Pause", PcKey::Pause),
    key(73, "Insert", PcKey::Insert),
    key(74, "Home", PcKey::Home),
    key(75, "PageUp", PcKey::PageUp),
    key(76, "Delete", PcKey::Delete),
    key(77, "End", PcKey::End),
    key(78, "PageDown", PcKey::PageDown),
    key(79, "ArrowRight", PcKey::Right),
    key(80, "ArrowLeft", PcKey::Left),
    key(81, "ArrowDown", PcKey::Down),
    key(82, "ArrowUp", PcKey::Up),
    key(83, "NumLock", PcKey::NumLock),
    key(84, "NumpadDivide", PcKey::KPSlash),
    key(85, "NumpadMultiply", PcKey::KPStar),
    key(86, "NumpadSubtract", PcKey::KPMinus),
    key(87, "NumpadAdd", PcKey::KPPlus),
    key(88, "NumpadEnter", PcKey::KPEnter),
    key(89, "Numpad1", PcKey::KP1), key(90, "Numpad2", PcKey::KP2), key(91, "Numpad3", PcKey::KP3),
    key(92, "Numpad4", PcKey::KP4), key(93, "Numpad5", PcKey::KP5), key(94, "Numpad6", PcKey::KP6),
    key(95, "Numpad7", PcKey::KP7), key(96, "Numpad8", PcKey::KP8), key(97, "Numpad9", PcKey::KP9),
    key(98, "Numpad0", PcKey::KP0),
    key(99, "NumpadDecimal", PcKey::KPPeriod),
    key(100, "IntlBackslash", PcKey::NonUsBackslash),  // the 102nd key, left of Z
    key(224, "ControlLeft", PcKey::LCtrl),
    key(225, "ShiftLeft", PcKey::LShift),
    key(usb_usage::left_alt, "AltLeft", PcKey::LAlt),
    key(228, "ControlRight", PcKey::RCtrl),
    key(229, "ShiftRight", PcKey::RShift),
    key(230, "AltRight", PcKey::RAlt),  // AltGr on ISO layouts
    // Keys of larger keyboards; the program's keyboard services ignore them.
    extra_prefixed(101, "ContextMenu", 0x5D),
    extra_prefixed(102, "Power", 0x5E),
    extra_prefixed(227, "MetaLeft", 0x5B),
    extra_prefixed(231, "MetaRight", 0x5C),
    extra(154, "", 0x54),  // SysRq, which the browser never names
    extra(104, "F13", 0x64), extra(105, "F14", 0x65), extra(106, "F15", 0x66),
    extra(107, "F16", 0x67), extra(108, "F17", 0x68), extra(109, "F18", 0x69),
    extra(110, "F19", 0x6A), extra(111, "F20", 0x6B), extra(112, "F21", 0x6C),
    extra(113, "F22", 0x6D), extra(114, "F23", 0x6E), extra(115, "F24", 0x76),
    extra(135, "IntlRo", 0x73),
    extra(136, "KanaMode", 0x70),
    extra(137, "IntlYen", 0x7D),
    extra(138, "Convert", 0x79),
    extra(139, "NonConvert", 0x7B),
};
// clang-format on

template <typename Matches> HostKeyCode const* first_code(Matches matches)
{
    // Row order matters where several rows can match: usages 49 and 50 are both Backslash, so a
    // search by name or by PcKey stops at 49, while a search by usage finds either.
    auto const* found = std::find_if(std::begin(key_codes), std::end(key_codes), matches);
    return found == std::end(key_codes) ? nullptr : found;
}

}

// Returns null for a usage that has no row, such as 103. A row found may still have an empty key
// field, as for F13 (104), so both need a check.
HostKeyCode const* host_key_code(std::uint16_t usage)
{
    return first_code([usage](HostKeyCode const& code) { return code.usage == usage; });
}

HostKeyCode const* host_key_code_named(std::string_view name)
{
    // The row for usage 154 has an empty name, so without this test a key that comes without a
    // name would be taken for SysRq.
    if (name.empty())
        return nullptr;
    return first_code([name](HostKeyCode const& code) { return code.name == name; });
}

// An empty key field never equals a PcKey, so rows made by extra or extra_prefixed cannot match.
// Backslash gives 49, even if the press came in as 50. A result of 0 means that no row has the
// key.
std::uint16_t host_key_usage(PcKey key)
{
    auto const* code = first_code([key](HostKeyCode const& row) { return row.key == key; });
    return code ? code->usage : 0;
}

// For rows with no PcKey. ContextMenu gives gray_prefix and then 0x5D; F13 gives the single byte
// 0x64.
std::vector<std::uint8_t> extra_key_press(HostKeyCode const& code)
{
    if (code.prefixed)
        return { gray_prefix, code.make };
    return { code.make };
}

std::vector<std::uint8_t> extra_key_release(HostKeyCode const& code)
{
    // In scan code set 1 a release is the make code with its top bit set: 0x5D becomes 0xDD, and
    // F13's 0x64 becomes 0xE4. The prefix byte is the same for press and release.
    std::uint8_t const released = code.make | break_bit;
    if (code.prefixed)
        return { gray_prefix, released };
    return { released };
}

}
