/*
 * Turns SDL scancodes into PC keys, or into raw scan code bytes for keys that have no PcKey. A
 * constant table holds the rows, and a row carries either a pc_key or a make code of its own.
 * window_key_code finds the row; one without a pc_key can then go to extra_key_press when the key
 * goes down and to extra_key_release when it comes up. Nothing is kept between calls, so pairing
 * presses with releases is up to the caller.
 */
#include "platform/window/window_scancodes.h"

#include "ground/scan_codes.h"

namespace zembriol {

namespace {

using scan::break_bit;
using scan::gray_prefix;

// A row for a key that has a PcKey. Its make is only a filler 0, so such a row must not go to
// extra_key_press, which would give a lone 0 byte: look at pc_key first.
constexpr WindowKeyCode key(SDL_Scancode sdl, PcKey pc_key) { return { sdl, pc_key, 0, false }; }
// A row for a key without a PcKey: pc_key stays empty and make holds the code to send, 0x64 for
// F13.
constexpr WindowKeyCode extra(SDL_Scancode sdl, std::uint8_t make) { return { sdl, std::nullopt, make, false }; }
// As extra, but for keys whose code follows the prefix byte, which sets them apart from a key that
// sends the same make code bare.
constexpr WindowKeyCode extra_prefixed(SDL_Scancode sdl, std::uint8_t make)
{
    return { sdl, std::nullopt, make, true };
}

// Host scancodes (USB usages) to the keys of the PC keyboard, one row per
// key; keys not listed have no scan code set 1 code.
// clang-format off
constexpr WindowKeyCode key_codes[] = {
    key(SDL_SCANCODE_A, PcKey::A), key(SDL_SCANCODE_B, PcKey::B), key(SDL_SCANCODE_C, PcKey::C),
    key(SDL_SCANCODE_D, PcKey::D), key(SDL_SCANCODE_E, PcKey::E), key(SDL_SCANCODE_F, PcKey::F),
    key(SDL_SCANCODE_G, PcKey::G), key(SDL_SCANCODE_H, PcKey::H), key(SDL_SCANCODE_I, PcKey::I),
    key(SDL_SCANCODE_J, PcKey::J), key(SDL_SCANCODE_K, PcKey::K), key(SDL_SCANCODE_L, PcKey::L),
    key(SDL_SCANCODE_M, PcKey::M), key(SDL_SCANCODE_N, PcKey::N), key(SDL_SCANCODE_O, PcKey::O),
    key(SDL_SCANCODE_P, PcKey::P), key(SDL_SCANCODE_Q, PcKey::Q), key(SDL_SCANCODE_R, PcKey::R),
    key(SDL_SCANCODE_S, PcKey::S), key(SDL_SCANCODE_T, PcKey::T), key(SDL_SCANCODE_U, PcKey::U),
    key(SDL_SCANCODE_V, PcKey::V), key(SDL_SCANCODE_W, PcKey::W), key(SDL_SCANCODE_X, PcKey::X),
    key(SDL_SCANCODE_Y, PcKey::Y), key(SDL_SCANCODE_Z, PcKey::Z),
    key(SDL_SCANCODE_1, PcKey::Digit1), key(SDL_SCANCODE_2, PcKey::Digit2), key(SDL_SCANCODE_3, PcKey::Digit3),
    key(SDL_SCANCODE_4, PcKey::Digit4), key(SDL_SCANCODE_5, PcKey::Digit5), key(SDL_SCANCODE_6, PcKey::Digit6),
    key(SDL_SCANCODE_7, PcKey::Digit7), key(SDL_SCANCODE_8, PcKey::Digit8), key(SDL_SCANCODE_9, PcKey::Digit9),
    key(SDL_SCANCODE_0, PcKey::Digit0),
    key(SDL_SCANCODE_RETURN, PcKey::Enter),
    key(SDL_SCANCODE_ESCAPE, PcKey::Esc),
    key(SDL_SCANCODE_BACKSPACE, PcKey::Backspace),
    key(SDL_SCANCODE_TAB, PcKey::Tab),
    key(SDL_SCANCODE_SPACE, PcKey::Space),
    key(SDL_SCANCODE_MINUS, PcKey::Minus),
    key(SDL_SCANCODE_EQUALS, PcKey::Equals),
    key(SDL_SCANCODE_LEFTBRACKET, PcKey::LBracket),
    key(SDL_SCANCODE_RIGHTBRACKET, PcKey::RBracket),
    key(SDL_SCANCODE_BACKSLASH, PcKey::Backslash),
    key(SDL_SCANCODE_NONUSHASH, PcKey::Backslash),  // the ISO key left of Enter
    key(SDL_SCANCODE_SEMICOLON, PcKey::Semicolon),
    key(SDL_SCANCODE_APOSTROPHE, PcKey::Quote),
    key(SDL_SCANCODE_GRAVE, PcKey::Backquote),
    key(SDL_SCANCODE_COMMA, PcKey::Comma),
    key(SDL_SCANCODE_PERIOD, PcKey::Period),
    key(SDL_SCANCODE_SLASH, PcKey::Slash),
    key(SDL_SCANCODE_CAPSLOCK, PcKey::CapsLock),
    key(SDL_SCANCODE_F1, PcKey::F1), key(SDL_SCANCODE_F2, PcKey::F2), key(SDL_SCANCODE_F3, PcKey::F3),
    key(SDL_SCANCODE_F4, PcKey::F4), key(SDL_SCANCODE_F5, PcKey::F5), key(SDL_SCANCODE_F6, PcKey::F6),
    key(SDL_SCANCODE_F7, PcKey::F7), key(SDL_SCANCODE_F8, PcKey::F8), key(SDL_SCANCODE_F9, PcKey::F9),
    key(SDL_SCANCODE_F10, PcKey::F10), key(SDL_SCANCODE_F11, PcKey::F11), key(SDL_SCANCODE_F12, PcKey::F12),
    key(SDL_SCANCODE_PRINTSCREEN, PcKey::PrintScreen),
    key(SDL_SCANCODE_SCROLLLOCK, PcKey::ScrollLock),
    key(SDL_SCANCODE_PAUSE, PcKey::Pause),
    key(SDL_SCANCODE_INSERT, PcKey::Insert),
    key(SDL_SCANCODE_HOME, PcKey::Home),
    key(SDL_SCANCODE_PAGEUP, PcKey::PageUp),
    key(SDL_SCANCODE_DELETE, PcKey::Delete),
    key(SDL_SCANCODE_END, PcKey::End),
    key(SDL_SCANCODE_PAGEDOWN, PcKey::PageDown),
    key(SDL_SCANCODE_RIGHT, PcKey::Right),
    key(SDL_SCANCODE_LEFT, PcKey::Left),
    key(SDL_SCANCODE_DOWN, PcKey::Down),
    key(SDL_SCANCODE_UP, PcKey::Up),
    key(SDL_SCANCODE_NUMLOCKCLEAR, PcKey::NumLock),
    key(SDL_SCANCODE_KP_DIVIDE, PcKey::KPSlash),
    key(SDL_SCANCODE_KP_MULTIPLY, PcKey::KPStar),
    key(SDL_SCANCODE_KP_MINUS, PcKey::KPMinus),
    key(SDL_SCANCODE_KP_PLUS, PcKey::KPPlus),
    key(SDL_SCANCODE_KP_ENTER, PcKey::KPEnter),
    key(SDL_SCANCODE_KP_1, PcKey::KP1), key(SDL_SCANCODE_KP_2, PcKey::KP2), key(SDL_SCANCODE_KP_3, PcKey::KP3),
    key(SDL_SCANCODE_KP_4, PcKey::KP4), key(SDL_SCANCODE_KP_5, PcKey::KP5), key(SDL_SCANCODE_KP_6, PcKey::KP6),
    key(SDL_SCANCODE_KP_7, PcKey::KP7), key(SDL_SCANCODE_KP_8, PcKey::KP8), key(SDL_SCANCODE_KP_9, PcKey::KP9),
    key(SDL_SCANCODE_KP_0, PcKey::KP0),
    key(SDL_SCANCODE_KP_PERIOD, PcKey::KPPeriod),
    key(SDL_SCANCODE_NONUSBACKSLASH, PcKey::NonUsBackslash),  // the 102nd key, left of Z
    key(SDL_SCANCODE_LCTRL, PcKey::LCtrl),
    key(SDL_SCANCODE_LSHIFT, PcKey::LShift),
    key(SDL_SCANCODE_LALT, PcKey::LAlt),
    key(SDL_SCANCODE_RCTRL, PcKey::RCtrl),
    key(SDL_SCANCODE_RSHIFT, PcKey::RShift),
    key(SDL_SCANCODE_RALT, PcKey::RAlt),  // AltGr on ISO layouts
    // Keys of larger keyboards; the program's keyboard services ignore them.
    extra_prefixed(SDL_SCANCODE_APPLICATION, 0x5D),
    extra_prefixed(SDL_SCANCODE_POWER, 0x5E),
    extra_prefixed(SDL_SCANCODE_LGUI, 0x5B),
    extra_prefixed(SDL_SCANCODE_RGUI, 0x5C),
    extra(SDL_SCANCODE_SYSREQ, 0x54),
    extra(SDL_SCANCODE_F13, 0x64), extra(SDL_SCANCODE_F14, 0x65), extra(SDL_SCANCODE_F15, 0x66),
    extra(SDL_SCANCODE_F16, 0x67), extra(SDL_SCANCODE_F17, 0x68), extra(SDL_SCANCODE_F18, 0x69),
    extra(SDL_SCANCODE_F19, 0x6A), extra(SDL_SCANCODE_F20, 0x6B), extra(SDL_SCANCODE_F21, 0x6C),
    extra(SDL_SCANCODE_F22, 0x6D), extra(SDL_SCANCODE_F23, 0x6E), extra(SDL_SCANCODE_F24, 0x76),
    extra(SDL_SCANCODE_INTERNATIONAL1, 0x73),
    extra(SDL_SCANCODE_INTERNATIONAL2, 0x70),
    extra(SDL_SCANCODE_INTERNATIONAL3, 0x7D),
    extra(SDL_SCANCODE_INTERNATIONAL4, 0x79),
    extra(SDL_SCANCODE_INTERNATIONAL5, 0x7B),
};
// clang-format on

}

// The result points into the constant table, so it stays valid for the whole run and must not be
// freed. Two scancodes may share a PcKey, as SDL_SCANCODE_BACKSLASH and SDL_SCANCODE_NONUSHASH do,
// so a PcKey does not lead back to one scancode.
WindowKeyCode const* window_key_code(SDL_Scancode scancode)
{
    // The rows are not sorted by scancode throughout, so they are tried in turn and the first
    // match wins. The loop variable must stay a reference: with a copy, the returned address would
    // dangle.
    for (auto const& code : key_codes) {
        if (code.sdl == scancode)
            return &code;
    }
    // Callers must expect nullptr, for instance for media keys, which have no row.
    return nullptr;
}

// The prefix has to come first, as it changes how the next byte is read: the left GUI key gives
// the prefix and 0x5B, F13 just 0x64.
std::vector<std::uint8_t> extra_key_press(WindowKeyCode const& code)
{
    if (code.prefixed)
        return { gray_prefix, code.make };
    return { code.make };
}

std::vector<std::uint8_t> extra_key_release(WindowKeyCode const& code)
{
    // Set 1 marks a release by the top bit of the make code: F13 goes down as 0x64 and up as 0xE4,
    // F24 as 0x76 and 0xF6. The make codes in the table are all below 0x80, so the bit is free.
    std::uint8_t const released = code.make | break_bit;
    // The prefix is sent again on release, and the break bit goes on the code after it, not on the
    // prefix.
    if (code.prefixed)
        return { gray_prefix, released };
    return { released };
}

}
