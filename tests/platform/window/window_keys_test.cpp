/*
 * Checks how SDL key events become PC keystrokes and keyboard bytes, without opening a window.
 * Scripted events go through the window_key_down, window_key_up and window_text_input conversions
 * into HostKeys, and the results are read back from a sink as keystrokes and as the bytes a
 * keyboard hook saw. Most checks are tables of named cases run one after another on the same
 * fixture. Held keys and collected output therefore carry over from one case to the next, so a
 * case has to release what it presses and have its output taken or cleared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keyboard/host_keys.h"
#include "keyboard/pc_keys.h"
#include "platform/window/window_keys.h"
#include "support/services_sink.h"

namespace zembriol {
namespace {

// One host event: a press (with the text that came with it, if any), a
// repeat, a release, text with no key, the end of a pump, a focus loss.
struct Event {
    enum class Kind { down, repeat, up, text, pump, focus_lost };
    Kind kind;
    SDL_Scancode scancode { SDL_SCANCODE_UNKNOWN };
    // UTF-8. Null sends no text event at all, which is how a dead key, a function key or
    // Ctrl+letter is scripted.
    char const* text { nullptr };
};

Event down(SDL_Scancode s, char const* text = nullptr) { return { Event::Kind::down, s, text }; }
Event repeat(SDL_Scancode s, char const* text = nullptr) { return { Event::Kind::repeat, s, text }; }
Event up(SDL_Scancode s) { return { Event::Kind::up, s, nullptr }; }
Event text(char const* t) { return { Event::Kind::text, SDL_SCANCODE_UNKNOWN, t }; }
Event focus_lost() { return { Event::Kind::focus_lost }; }

// A press and release of a key, each in its own pump, as a person types it.
std::vector<Event> tap(SDL_Scancode s, char const* text = nullptr) { return { down(s, text), up(s) }; }

// Wraps the events in a held modifier: Shift around a tap of A gives Shift down, A down, A up,
// Shift up, each in its own pump. The inner events must release their own keys.
std::vector<Event> with(SDL_Scancode modifier, std::vector<Event> inner)
{
    std::vector<Event> events { down(modifier) };
    events.insert(events.end(), inner.begin(), inner.end());
    events.push_back(up(modifier));
    return events;
}

class WindowKeysTest : public ::testing::Test {
protected:
    void run(std::vector<Event> const& events)
    {
        for (auto const& event : events)
            feed(event);
    }

    // Plays one event as a whole pump, except for a focus loss. Text that belongs to a press has
    // to be handed over before end_of_pump, because a press still without text is settled there.
    void feed(Event const& event)
    {
        // Zeroed, so the event's own modifier field stays empty even inside with(). Shift, Ctrl
        // and Alt can only be known from the presses fed earlier.
        SDL_KeyboardEvent key {};
        key.keysym.scancode = event.scancode;
        switch (event.kind) {
        case Event::Kind::down:
        case Event::Kind::repeat:
            key.type = SDL_KEYDOWN;
            // SDL reports auto-repeat as another key-down with this flag set, not as a separate
            // event type.
            key.repeat = event.kind == Event::Kind::repeat ? 1 : 0;
            keys.key_down(window_key_down(key).key, window_key_down(key).repeat);
            if (event.text)
                keys.text_input(window_text_input(event.text).text);
            keys.end_of_pump();
            break;
        case Event::Kind::up:
            key.type = SDL_KEYUP;
            keys.key_up(window_key_up(key).key);
            keys.end_of_pump();
            break;
        case Event::Kind::text:
            keys.text_input(window_text_input(event.text).text);
            keys.end_of_pump();
            break;
        case Event::Kind::pump:
            keys.end_of_pump();
            break;
        // No end_of_pump here: the releases are expected as soon as focus_lost returns.
        case Event::Kind::focus_lost:
            keys.focus_lost();
            break;
        }
    }

    ServicesSink sink;
    ScanCodeEncoder encoder;
    // Built from the sink and the encoder, so it must stay declared after both; members are
    // constructed in declaration order.
    HostKeys keys { sink, encoder };
};

struct TypingCase {
    char const* name;
    std::vector<Event> events;
    std::vector<Keystroke> expected;
};

TEST_F(WindowKeysTest, KeysGiveTheKeystrokesOfTheirLayout)
{
    // clang-format off
    TypingCase const cases[] = {
        // US layout: the text agrees with the keycaps, the services translate.
        { "letter", tap(SDL_SCANCODE_A, "a"), { { 'a', 0x1E } } },
        { "Shift+letter", with(SDL_SCANCODE_LSHIFT, tap(SDL_SCANCODE_A, "A")), { { 'A', 0x1E } } },
        { "Ctrl+letter has no text", with(SDL_SCANCODE_LCTRL, tap(SDL_SCANCODE_C)), { { 0x03, 0x2E } } },
        { "Ctrl+letter ignores text", with(SDL_SCANCODE_LCTRL, tap(SDL_SCANCODE_C, "c")), { { 0x03, 0x2E } } },
        { "Alt+letter", with(SDL_SCANCODE_LALT, tap(SDL_SCANCODE_X, "x")), { { 0x00, 0x2D } } },
        { "F12", tap(SDL_SCANCODE_F12), { { 0x00, 0x86 } } },
        { "gray Up", tap(SDL_SCANCODE_UP), { { 0xE0, 0x48 } } },
        { "keypad follows our Num Lock", tap(SDL_SCANCODE_KP_7, "7"), { { 0x00, 0x47 } } },
        // Another layout: the character typed, with the key's scan code.
        { "German Z on the Y key", tap(SDL_SCANCODE_Y, "z"), { { 'z', 0x15 } } },
        { "German Y on the Z key", tap(SDL_SCANCODE_Z, "y"), { { 'y', 0x2C } } },
        { "umlaut", tap(SDL_SCANCODE_APOSTROPHE, "\xC3\xA4"), { { 0x84, 0x28 } } },
        { "Shift+2 as quote", with(SDL_SCANCODE_LSHIFT, tap(SDL_SCANCODE_2, "\"")), { { '"', 0x03 } } },
        { "AltGr+Q", with(SDL_SCANCODE_RALT, tap(SDL_SCANCODE_Q, "@")), { { '@', 0x10 } } },
        { "decimal comma on the keypad", tap(SDL_SCANCODE_KP_PERIOD, ","), { { ',', 0x53 } } },
        { "left Alt keeps the key's own keystroke", with(SDL_SCANCODE_LALT, tap(SDL_SCANCODE_Y, "z")), { { 0x00, 0x15 } } },
        // Characters code page 437 lacks, or only has as control codes, are not typed.
        { "euro sign", with(SDL_SCANCODE_RALT, tap(SDL_SCANCODE_E, "\xE2\x82\xAC")), {} },
        { "heart is not Ctrl+C", tap(SDL_SCANCODE_3, "\xE2\x99\xA5"), {} },
        // A dead key gives nothing itself; the composed character comes with the next key.
        { "dead key", [] {
              // The first tap has no text and must add no keystroke, unlike F12, which also has
              // none but gives its own. Then E arrives with the composed character, C3 A9 in
              // UTF-8, which is 0x82 in code page 437, and keeps E's scan code 0x12.
              auto events = tap(SDL_SCANCODE_EQUALS);
              auto e = tap(SDL_SCANCODE_E, "\xC3\xA9");
              events.insert(events.end(), e.begin(), e.end());
              return events;
          }(),
            { { 0x82, 0x12 } } },
        { "text with no key", { text("\xC3\x9F") }, { { 0xE1, 0x00 } } },
        { "key the PC lacks, with text", tap(SDL_SCANCODE_KP_EQUALS, "="), { { '=', 0x00 } } },
    };
    // clang-format on
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        run(c.events);
        // Reading the keystrokes also takes them, so the next case starts with none left.
        EXPECT_EQ(sink.keystrokes(), c.expected);
        // The low four bits are the held Shift, Ctrl and Alt keys. One left set would change what
        // the following cases type.
        EXPECT_EQ(sink.services.shift_flags() & 0x0F, 0) << "a modifier stayed down";
    }
}

struct BytesCase {
    char const* name;
    std::vector<Event> events;
    std::vector<std::uint8_t> expected;
};

// A release is the make code with 0x80 added: 0x1E, then 0x9E. Shift+Insert shows the fake shifts:
// 2A presses Shift, E0 AA hides it, E0 52 and E0 D2 are Insert down and up, E0 2A brings Shift
// back and AA releases it.
TEST_F(WindowKeysTest, TheHookSeesThePcKeyboardsBytes)
{
    // clang-format off
    BytesCase const cases[] = {
        { "letter", tap(SDL_SCANCODE_A, "a"), { 0x1E, 0x9E } },
        { "typed on another layout", tap(SDL_SCANCODE_Y, "z"), { 0x15, 0x95 } },
        { "dead key", tap(SDL_SCANCODE_EQUALS), { 0x0D, 0x8D } },
        { "repeats resend the make", { down(SDL_SCANCODE_A, "a"), repeat(SDL_SCANCODE_A, "a"), up(SDL_SCANCODE_A) },
            { 0x1E, 0x1E, 0x9E } },
        { "gray key", tap(SDL_SCANCODE_UP), { 0xE0, 0x48, 0xE0, 0xC8 } },
        { "gray key with Shift", with(SDL_SCANCODE_LSHIFT, tap(SDL_SCANCODE_INSERT)),
            { 0x2A, 0xE0, 0xAA, 0xE0, 0x52, 0xE0, 0xD2, 0xE0, 0x2A, 0xAA } },
        { "Print Screen", tap(SDL_SCANCODE_PRINTSCREEN), { 0xE0, 0x2A, 0xE0, 0x37, 0xE0, 0xB7, 0xE0, 0xAA } },
        { "Pause: no release, no repeat", { down(SDL_SCANCODE_PAUSE), repeat(SDL_SCANCODE_PAUSE), up(SDL_SCANCODE_PAUSE) },
            { 0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5 } },
        { "Ctrl+Pause is Break", with(SDL_SCANCODE_LCTRL, tap(SDL_SCANCODE_PAUSE)), { 0x1D, 0xE0, 0x46, 0xE0, 0xC6, 0x9D } },
        { "a key outside the layout", tap(SDL_SCANCODE_LGUI), { 0xE0, 0x5B, 0xE0, 0xDB } },
        { "a release without a press", { up(SDL_SCANCODE_B) }, {} },
    };
    // clang-format on
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        sink.hook_bytes.clear();
        run(c.events);
        EXPECT_EQ(sink.hook_bytes, c.expected);
        // Only the bytes matter here; the keystrokes are taken so that they don't pile up over the
        // cases.
        sink.keystrokes();
    }
}

TEST_F(WindowKeysTest, CtrlBreakReachesTheServices)
{
    run(with(SDL_SCANCODE_LCTRL, tap(SDL_SCANCODE_PAUSE)));
    EXPECT_EQ(sink.keystrokes(), (std::vector<Keystroke> { { 0x00, 0x00 } }));
}

TEST_F(WindowKeysTest, FocusLossLetsGoOfEveryHeldKey)
{
    run({ down(SDL_SCANCODE_LSHIFT), down(SDL_SCANCODE_RIGHT) });
    sink.hook_bytes.clear();
    run({ focus_lost() });
    // The arrow first, with its fake shift restored, then the Shift itself.
    EXPECT_EQ(sink.hook_bytes, (std::vector<std::uint8_t> { 0xE0, 0xCD, 0xE0, 0x2A, 0xAA }));
    EXPECT_EQ(sink.services.shift_flags() & 0x0F, 0);

    // The releases the host sends later change nothing.
    sink.hook_bytes.clear();
    // Both keys were already released by the focus loss, so a second release must send no bytes,
    // just like a release without a press.
    run({ up(SDL_SCANCODE_RIGHT), up(SDL_SCANCODE_LSHIFT) });
    EXPECT_TRUE(sink.hook_bytes.empty());

    // After it, keys read as unshifted again.
    run(tap(SDL_SCANCODE_A, "a"));
    // The arrow pressed under Shift was never read back, so its keystroke may come first; only the
    // last one is compared.
    auto const typed = sink.keystrokes();
    ASSERT_FALSE(typed.empty());
    EXPECT_EQ(typed.back(), (Keystroke { 'a', 0x1E }));
}

// Calls HostKeys directly because feed() would end the pump itself, and here the place of that
// call is what is tested.
TEST_F(WindowKeysTest, APressWaitsForItsTextOnlyWithinOnePump)
{
    // The text comes after the press in the same pump: one keystroke, the typed one.
    SDL_KeyboardEvent key {};
    key.type = SDL_KEYDOWN;
    key.keysym.scancode = SDL_SCANCODE_Y;
    keys.key_down(window_key_down(key).key, window_key_down(key).repeat);
    keys.text_input("z");
    keys.end_of_pump();
    EXPECT_EQ(sink.keystrokes(), (std::vector<Keystroke> { { 'z', 0x15 } }));

    // A later pump's text is a character of its own, not the key's.
    key.keysym.scancode = SDL_SCANCODE_KP_7;
    keys.key_down(window_key_down(key).key, window_key_down(key).repeat);
    // With no text by now, the keypad key settles as 0x00, 0x47. The "7" that follows has no press
    // waiting for it and gets scan code 0.
    keys.end_of_pump();
    keys.text_input("7");
    keys.end_of_pump();
    EXPECT_EQ(sink.keystrokes(), (std::vector<Keystroke> { { 0x00, 0x47 }, { '7', 0x00 } }));
}

}
}
