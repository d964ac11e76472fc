/*
 * Checks the key script parser on its own, without a host. parse_key_script turns text into
 * KeyScriptLine entries of three kinds, keys, wait and snap, and a line of keys holds the exact
 * presses and releases to play. Most tests pass one line through actions_of and compare those
 * actions in order; the rest look at line numbers, delays and the text of KeyScriptError.
 */
#include "headless_fixture.h"

namespace zembriol::testing {
namespace {

using Kind = KeyAction::Kind;

KeyAction press(PcKey key) { return { Kind::press, key }; }
KeyAction release(PcKey key) { return { Kind::release, key }; }

// Parses text that should hold a single line of keys. A wrong number of entries is recorded as a
// failure and gives an empty list, so that script[0] is not read when it may not exist.
std::vector<KeyAction> actions_of(std::string const& line)
{
    auto script = parse_key_script(line, "keys.txt");
    EXPECT_EQ(script.size(), 1u) << line;
    if (script.size() != 1)
        return {};
    EXPECT_EQ(script[0].kind, KeyScriptLine::Kind::keys) << line;
    return script[0].actions;
}

TEST(KeyScriptTest, TypeUsesUsKeycapsWithShiftAroundShiftedCharacters)
{
    // Shift is pressed and released for each shifted character on its own. B and ! stand side by
    // side, yet Shift goes up and down again between them. On the US layout ! is Shift with 1, and
    // the double quote is Shift with the quote key.
    std::vector<KeyAction> const expected {
        press(PcKey::A),
        release(PcKey::A),
        press(PcKey::LShift),
        press(PcKey::B),
        release(PcKey::B),
        release(PcKey::LShift),
        press(PcKey::LShift),
        press(PcKey::Digit1),
        release(PcKey::Digit1),
        release(PcKey::LShift),
        press(PcKey::Period),
        release(PcKey::Period),
        press(PcKey::LShift),
        press(PcKey::Quote),
        release(PcKey::Quote),
        release(PcKey::LShift),
        press(PcKey::Space),
        release(PcKey::Space),
    };
    // The text is the rest of the line after one blank: inner and trailing
    // blanks are typed.
    EXPECT_EQ(actions_of("type aB!.\" "), expected);
    // The first blank ends the word "type"; the second belongs to the text and becomes a tap of
    // the space bar.
    EXPECT_EQ(actions_of("type  x"),
        (std::vector<KeyAction> { press(PcKey::Space), release(PcKey::Space), press(PcKey::X), release(PcKey::X) }));
}

TEST(KeyScriptTest, EveryPrintableAsciiCharacterCanBeTyped)
{
    std::string all;
    // The last step takes c to 127, which still fits a signed char, so the loop ends.
    for (char c = ' '; c <= '~'; ++c)
        all += c;
    auto const actions = actions_of("type " + all);
    int taps = 0;
    // Counts one tap per character by leaving out the presses of Shift that surround some of them.
    for (auto const& action : actions)
        taps += action.kind == Kind::press && action.key != PcKey::LShift;
    // From blank, 32, to tilde, 126, there are 126 - 32 + 1 = 95 characters.
    EXPECT_EQ(taps, 95);
}

TEST(KeyScriptTest, KeyCombosHoldTheirModifiersAroundTheKey)
{
    struct Case {
        std::string line;
        std::vector<KeyAction> expected;
    };
    // Modifiers go down in the order written and come up in reverse, so Shift+Ctrl+F1 releases
    // Ctrl before Shift. An alt-code holds left Alt while its digits are tapped on the keypad, and
    // releases Alt last.
    std::vector<Case> const cases {
        { "key Enter", { press(PcKey::Enter), release(PcKey::Enter) } },
        { "key Ctrl+Left", { press(PcKey::LCtrl), press(PcKey::Left), release(PcKey::Left), release(PcKey::LCtrl) } },
        { "key Alt+X", { press(PcKey::LAlt), press(PcKey::X), release(PcKey::X), release(PcKey::LAlt) } },
        { "key Shift+Ctrl+F1",
            { press(PcKey::LShift), press(PcKey::LCtrl), press(PcKey::F1), release(PcKey::F1), release(PcKey::LCtrl),
                release(PcKey::LShift) } },
        { "key KP.", { press(PcKey::KPPeriod), release(PcKey::KPPeriod) } },
        // Break is Pause with Ctrl held, whether or not Ctrl is written.
        { "key Break", { press(PcKey::LCtrl), press(PcKey::Pause), release(PcKey::Pause), release(PcKey::LCtrl) } },
        { "key Ctrl+Break",
            { press(PcKey::LCtrl), press(PcKey::Pause), release(PcKey::Pause), release(PcKey::LCtrl) } },
        // The README's names of keys.
        { "key Ctrl+PrtSc",
            { press(PcKey::LCtrl), press(PcKey::PrintScreen), release(PcKey::PrintScreen), release(PcKey::LCtrl) } },
        { "key Ctrl+Num Lock",
            { press(PcKey::LCtrl), press(PcKey::NumLock), release(PcKey::NumLock), release(PcKey::LCtrl) } },
        { "press LShift", { press(PcKey::LShift) } },
        { "release RAlt", { release(PcKey::RAlt) } },
        { "alt-code 254",
            { press(PcKey::LAlt), press(PcKey::KP2), release(PcKey::KP2), press(PcKey::KP5), release(PcKey::KP5),
                press(PcKey::KP4), release(PcKey::KP4), release(PcKey::LAlt) } },
    };
    for (auto const& c : cases)
        EXPECT_EQ(actions_of(c.line), c.expected) << c.line;
}

TEST(KeyScriptTest, WaitSnapCommentsAndLineNumbers)
{
    // The text starts with a UTF-8 byte order mark, has one CR LF line end and no line end after
    // the last line; none of these may change the result.
    auto const script = parse_key_script(
        "\xEF\xBB\xBF# a comment\n\n  \nwait 1500\r\n  # indented comment\nsnap menu-1\nkey Esc", "keys.txt");
    ASSERT_EQ(script.size(), 3u);
    EXPECT_EQ(script[0].kind, KeyScriptLine::Kind::wait);
    EXPECT_EQ(script[0].delay, std::chrono::milliseconds { 1500 });
    EXPECT_EQ(script[0].line_number, 4);
    EXPECT_EQ(script[1].kind, KeyScriptLine::Kind::snap);
    EXPECT_EQ(script[1].snapshot_name, "menu-1");
    EXPECT_EQ(script[1].line_number, 6);
    EXPECT_EQ(script[2].line_number, 7);
    EXPECT_EQ(script[2].actions, (std::vector<KeyAction> { press(PcKey::Esc), release(PcKey::Esc) }));
}

TEST(KeyScriptTest, BadLinesNameTheFileAndLine)
{
    struct Case {
        std::string line;
        std::string says;
    };
    // The number of twenty nines is too large for 64 bits and is refused like a value that is no
    // number. Snapshot names with a slash are refused too, which keeps the pictures inside their
    // directory.
    std::vector<Case> const cases {
        { "hit Enter", "unknown directive \"hit\"" },
        { "key Return", "unknown key name \"Return\"" },
        { "key Ctrl+", "a key name is missing" },
        { "key", "a key name is missing" },
        { "press Break", "Break is Ctrl with Pause" },
        { "type caf\xC3\xA9", "printable ASCII only" },
        { "type a\tb", "printable ASCII only" },
        { "wait", "wait takes a number of milliseconds" },
        { "wait -5", "wait takes a number of milliseconds" },
        { "wait 10s", "wait takes a number of milliseconds" },
        { "wait 99999999999999999999", "wait takes a number of milliseconds" },
        { "alt-code", "alt-code takes a decimal number" },
        { "alt-code 2x", "alt-code takes a decimal number" },
        { "snap", "snap takes a plain file name" },
        { "snap ../outside", "snap takes a plain file name" },
        { "snap sub/name", "snap takes a plain file name" },
    };
    for (auto const& c : cases) {
        try {
            parse_key_script("key Enter\n" + c.line + "\n", "keys.txt");
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (KeyScriptError const& error) {
            std::string const message = error.what();
            EXPECT_TRUE(message.starts_with("keys.txt:2: ")) << message;
            // Only a part of the message is compared, so its wording around that part may change.
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
    }
}

TEST(KeyScriptTest, AMissingFileIsReportedByName)
{
    try {
        load_key_script("/nonexistent/keys.txt");
        ADD_FAILURE() << "no error";
    } catch (KeyScriptError const& error) {
        // No line number is expected here, since the file could not be read at all.
        EXPECT_NE(
            std::string(error.what()).find("/nonexistent/keys.txt: cannot read the key script"), std::string::npos)
            << error.what();
    }
}

}
}
