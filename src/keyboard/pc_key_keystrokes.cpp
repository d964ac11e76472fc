#include "keyboard/pc_key_keystrokes.h"

namespace zembriol {

namespace {

// Cells written as the keyboard services' word: scan code high, character
// low. base: given by every keyboard's services; enh: by the enhanced ones.
constexpr KeystrokeCode base(std::uint16_t word)
{
    return { KeystrokeCode::Given::always, static_cast<std::uint8_t>(word & 0xFF),
        static_cast<std::uint8_t>(word >> 8) };
}

constexpr KeystrokeCode enh(std::uint16_t word)
{
    return { KeystrokeCode::Given::enhanced_only, static_cast<std::uint8_t>(word & 0xFF),
        static_cast<std::uint8_t>(word >> 8) };
}

constexpr KeystrokeCode none {};

constexpr KeystrokeRow letter(std::uint8_t scan_code, char lower)
{
    auto const c = static_cast<std::uint16_t>(static_cast<unsigned char>(lower));
    auto const high = static_cast<std::uint16_t>(scan_code << 8);
    return { scan_code, base(high | c), base(high | (c - 0x20)), base(high | (c - 0x60)), base(high), true };
}

constexpr KeystrokeRow function_key(std::uint8_t scan_code, std::uint8_t shift, std::uint8_t ctrl, std::uint8_t alt)
{
    return { scan_code, base(scan_code << 8), base(shift << 8), base(ctrl << 8), base(alt << 8) };
}

//                  scan  plain         Shift         Ctrl          Alt
// clang-format off
constexpr KeystrokeRow main_table[] = {
    { 0x01, base(0x011B), base(0x011B), base(0x011B), enh(0x0100) },  // Esc
    { 0x02, base(0x0231), base(0x0221), none, base(0x7800) },          // 1 !
    { 0x03, base(0x0332), base(0x0340), base(0x0300), base(0x7900) },  // 2 @
    { 0x04, base(0x0433), base(0x0423), none, base(0x7A00) },          // 3 #
    { 0x05, base(0x0534), base(0x0524), none, base(0x7B00) },          // 4 $
    { 0x06, base(0x0635), base(0x0625), none, base(0x7C00) },          // 5 %
    { 0x07, base(0x0736), base(0x075E), base(0x071E), base(0x7D00) },  // 6 ^
    { 0x08, base(0x0837), base(0x0826), none, base(0x7E00) },          // 7 &
    { 0x09, base(0x0938), base(0x092A), none, base(0x7F00) },          // 8 *
    { 0x0A, base(0x0A39), base(0x0A28), none, base(0x8000) },          // 9 (
    { 0x0B, base(0x0B30), base(0x0B29), none, base(0x8100) },          // 0 )
    { 0x0C, base(0x0C2D), base(0x0C5F), base(0x0C1F), base(0x8200) },  // - _
    { 0x0D, base(0x0D3D), base(0x0D2B), none, base(0x8300) },          // = +
    { 0x0E, base(0x0E08), base(0x0E08), base(0x0E7F), enh(0x0E00) },  // Backspace
    { 0x0F, base(0x0F09), base(0x0F00), enh(0x9400), enh(0xA500) },   // Tab
    letter(0x10, 'q'), letter(0x11, 'w'), letter(0x12, 'e'), letter(0x13, 'r'), letter(0x14, 't'),
    letter(0x15, 'y'), letter(0x16, 'u'), letter(0x17, 'i'), letter(0x18, 'o'), letter(0x19, 'p'),
    { 0x1A, base(0x1A5B), base(0x1A7B), base(0x1A1B), enh(0x1A00) },  // [ {
    { 0x1B, base(0x1B5D), base(0x1B7D), base(0x1B1D), enh(0x1B00) },  // ] }
    { 0x1C, base(0x1C0D), base(0x1C0D), base(0x1C0A), enh(0x1C00) },  // Enter
    letter(0x1E, 'a'), letter(0x1F, 's'), letter(0x20, 'd'), letter(0x21, 'f'), letter(0x22, 'g'),
    letter(0x23, 'h'), letter(0x24, 'j'), letter(0x25, 'k'), letter(0x26, 'l'),
    { 0x27, base(0x273B), base(0x273A), none, enh(0x2700) },  // ; :
    { 0x28, base(0x2827), base(0x2822), none, enh(0x2800) },  // ' "
    { 0x29, base(0x2960), base(0x297E), none, enh(0x2900) },  // ` ~
    { 0x2B, base(0x2B5C), base(0x2B7C), base(0x2B1C), enh(0x2B00) },  // \ |
    letter(0x2C, 'z'), letter(0x2D, 'x'), letter(0x2E, 'c'), letter(0x2F, 'v'), letter(0x30, 'b'),
    letter(0x31, 'n'), letter(0x32, 'm'),
    { 0x33, base(0x332C), base(0x333C), none, enh(0x3300) },  // , <
    { 0x34, base(0x342E), base(0x343E), none, enh(0x3400) },  // . >
    { 0x35, base(0x352F), base(0x353F), none, enh(0x3500) },  // / ?
    // Keypad star; on the older keyboards the same key is Print Screen
    // with Shift, and Ctrl+PrtSc with Ctrl (see the services).
    { 0x37, base(0x372A), enh(0x372A), enh(0x9600), enh(0x3700) },
    { 0x39, base(0x3920), base(0x3920), base(0x3920), base(0x3920) },  // Space
    function_key(0x3B, 0x54, 0x5E, 0x68), function_key(0x3C, 0x55, 0x5F, 0x69),
    function_key(0x3D, 0x56, 0x60, 0x6A), function_key(0x3E, 0x57, 0x61, 0x6B),
    function_key(0x3F, 0x58, 0x62, 0x6C), function_key(0x40, 0x59, 0x63, 0x6D),
    function_key(0x41, 0x5A, 0x64, 0x6E), function_key(0x42, 0x5B, 0x65, 0x6F),
    function_key(0x43, 0x5C, 0x66, 0x70), function_key(0x44, 0x5D, 0x67, 0x71),
    // Keypad: plain is the cursor function, Shift the digit; Alt composes codes.
    { 0x47, base(0x4700), base(0x4737), base(0x7700), none },  // 7 Home
    { 0x48, base(0x4800), base(0x4838), enh(0x8D00), none },   // 8 Up
    { 0x49, base(0x4900), base(0x4939), base(0x8400), none },  // 9 PgUp
    { 0x4A, base(0x4A2D), base(0x4A2D), enh(0x8E00), enh(0x4A00) },  // -
    { 0x4B, base(0x4B00), base(0x4B34), base(0x7300), none },  // 4 Left
    { 0x4C, enh(0x4C00), base(0x4C35), enh(0x8F00), none },    // 5
    { 0x4D, base(0x4D00), base(0x4D36), base(0x7400), none },  // 6 Right
    { 0x4E, base(0x4E2B), base(0x4E2B), enh(0x9000), enh(0x4E00) },  // +
    { 0x4F, base(0x4F00), base(0x4F31), base(0x7500), none },  // 1 End
    { 0x50, base(0x5000), base(0x5032), enh(0x9100), none },   // 2 Down
    { 0x51, base(0x5100), base(0x5133), base(0x7600), none },  // 3 PgDn
    { 0x52, base(0x5200), base(0x5230), enh(0x9200), none },   // 0 Ins
    { 0x53, base(0x5300), base(0x532E), enh(0x9300), none },   // . Del
    { 0x56, enh(0x565C), enh(0x567C), none, none },  // the 102nd key: \ | on US keycaps
    { 0x57, enh(0x8500), enh(0x8700), enh(0x8900), enh(0x8B00) },  // F11
    { 0x58, enh(0x8600), enh(0x8800), enh(0x8A00), enh(0x8C00) },  // F12
};
// clang-format on

// The gray keys carry 224 as their character, so that a program can tell
// them from the keypad, except slash and Enter, which carry their character
// with 224 in the scan code. With Alt they have codes of their own.
// clang-format off
constexpr KeystrokeRow gray_table[] = {
    { 0x1C, enh(0xE00D), enh(0xE00D), enh(0xE00A), enh(0xA600) },  // Enter
    { 0x35, enh(0xE02F), enh(0xE02F), enh(0x9500), enh(0xA400) },  // /
    { 0x47, enh(0x47E0), enh(0x47E0), enh(0x77E0), enh(0x9700) },  // Home
    { 0x48, enh(0x48E0), enh(0x48E0), enh(0x8DE0), enh(0x9800) },  // Up
    { 0x49, enh(0x49E0), enh(0x49E0), enh(0x84E0), enh(0x9900) },  // PgUp
    { 0x4B, enh(0x4BE0), enh(0x4BE0), enh(0x73E0), enh(0x9B00) },  // Left
    { 0x4D, enh(0x4DE0), enh(0x4DE0), enh(0x74E0), enh(0x9D00) },  // Right
    { 0x4F, enh(0x4FE0), enh(0x4FE0), enh(0x75E0), enh(0x9F00) },  // End
    { 0x50, enh(0x50E0), enh(0x50E0), enh(0x91E0), enh(0xA000) },  // Down
    { 0x51, enh(0x51E0), enh(0x51E0), enh(0x76E0), enh(0xA100) },  // PgDn
    { 0x52, enh(0x52E0), enh(0x52E0), enh(0x92E0), enh(0xA200) },  // Ins
    { 0x53, enh(0x53E0), enh(0x53E0), enh(0x93E0), enh(0xA300) },  // Del
};
// clang-format on

template <std::size_t N> KeystrokeRow const* find_row(KeystrokeRow const (&table)[N], std::uint8_t scan_code)
{
    for (auto const& row : table) {
        if (row.scan_code == scan_code)
            return &row;
    }
    return nullptr;
}

}

KeystrokeRow const* main_keystrokes(std::uint8_t scan_code) { return find_row(main_table, scan_code); }

KeystrokeRow const* gray_keystrokes(std::uint8_t scan_code) { return find_row(gray_table, scan_code); }

bool is_keypad_key(std::uint8_t scan_code)
{
    return scan_code >= 0x47 && scan_code <= 0x53 && scan_code != 0x4A && scan_code != 0x4E;
}

std::optional<std::uint8_t> keypad_digit(std::uint8_t scan_code)
{
    switch (scan_code) {
    case 0x52:
        return 0;
    case 0x4F:
        return 1;
    case 0x50:
        return 2;
    case 0x51:
        return 3;
    case 0x4B:
        return 4;
    case 0x4C:
        return 5;
    case 0x4D:
        return 6;
    case 0x47:
        return 7;
    case 0x48:
        return 8;
    case 0x49:
        return 9;
    default:
        return std::nullopt;
    }
}

}
