#include <gtest/gtest.h>

#include "keyboard/host_key_codes.h"

namespace zembriol {
namespace {

// The browser's names for the keys (KeyboardEvent.code) find the PC keys.
TEST(HostKeyCodes, BrowserNamesFindTheirPcKeys)
{
    struct Case {
        char const* name;
        PcKey key;
    };
    // clang-format off
    Case const cases[] = {
        { "KeyA", PcKey::A }, { "KeyZ", PcKey::Z }, { "Digit0", PcKey::Digit0 }, { "Digit9", PcKey::Digit9 },
        { "Enter", PcKey::Enter }, { "Escape", PcKey::Esc }, { "Equal", PcKey::Equals },
        { "BracketLeft", PcKey::LBracket }, { "Backquote", PcKey::Backquote }, { "Backslash", PcKey::Backslash },
        { "IntlBackslash", PcKey::NonUsBackslash }, { "F12", PcKey::F12 }, { "ArrowUp", PcKey::Up },
        { "Numpad5", PcKey::KP5 }, { "NumpadDecimal", PcKey::KPPeriod }, { "NumpadEnter", PcKey::KPEnter },
        { "ShiftLeft", PcKey::LShift }, { "ControlRight", PcKey::RCtrl }, { "AltRight", PcKey::RAlt },
        { "Pause", PcKey::Pause }, { "PrintScreen", PcKey::PrintScreen },
    };
    // clang-format on
    for (auto const& c : cases) {
        auto const* code = host_key_code_named(c.name);
        ASSERT_NE(code, nullptr) << c.name;
        EXPECT_EQ(code->key, c.key) << c.name;
    }
}

TEST(HostKeyCodes, NamesTheBrowserGivesNoPcKeyFindNothing)
{
    for (auto name : { "", "Fn", "NumpadEqual", "keya", "KeyA " })
        EXPECT_EQ(host_key_code_named(name), nullptr) << '"' << name << '"';
}

// A key found by its name is the key found by its usage.
TEST(HostKeyCodes, NameAndUsageAgree)
{
    int named = 0;
    for (int usage = 0; usage < 256; ++usage) {
        auto const* code = host_key_code(static_cast<std::uint16_t>(usage));
        if (!code || code->name.empty())
            continue;
        auto const* by_name = host_key_code_named(code->name);
        ASSERT_NE(by_name, nullptr) << usage;
        EXPECT_EQ(by_name->key, code->key) << usage;
        EXPECT_EQ(by_name->make, code->make) << usage;
        ++named;
    }
    EXPECT_GT(named, 100);
}

// The displays that see PC keys (a key script, a terminal) name each by
// its host key code: every key of the 101/102-key layout has one, and it
// gives the same key back.
TEST(HostKeyCodes, EveryPcKeyHasAHostKeyThatIsIt)
{
    for (int index = 0; index <= static_cast<int>(PcKey::RAlt); ++index) {
        auto const key = static_cast<PcKey>(index);
        auto const usage = host_key_usage(key);
        auto const* code = host_key_code(usage);
        ASSERT_NE(code, nullptr) << index;
        EXPECT_EQ(code->key, key) << index;
    }
}

}
}
