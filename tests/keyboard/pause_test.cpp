#include <climits>

#include <gtest/gtest.h>

#include "keyboard_fixture.h"

namespace zembriol::testing {
namespace {

using namespace std::chrono_literals;
using enum PcKey;

TEST(TicksForSeconds, EighteenPointTwoTicksASecond)
{
    struct Case {
        std::int32_t seconds;
        std::uint32_t ticks;
    };
    // clang-format off
    Case const cases[] = {
        { 1, 18 }, { 2, 36 }, { 3, 55 }, { 4, 73 }, { 5, 91 }, { 8, 146 }, { 10, 182 },
        { 131071, 2385492 },  // 18 * 131071 + 26214
        { 0, 0 }, { -5, 0 }, { 131072, 0 }, { INT_MIN, 0 }, { INT_MAX, 0 },
    };
    // clang-format on
    for (auto c : cases)
        EXPECT_EQ(ticks_for_seconds(c.seconds), c.ticks) << c.seconds;
}

class PauseTest : public KeyboardTest { };

TEST_F(PauseTest, OneSecondIsEighteenTicks)
{
    keyboard->pause(1);
    EXPECT_EQ(host.now_time, time_of_tick(18));
    EXPECT_EQ(host.waits, 18) << "one wait a tick, no spinning";

    // Started between two ticks, it counts the ticks that come.
    host.now_time = time_of_tick(5) + 1ms;
    keyboard->pause(5);
    EXPECT_EQ(host.now_time, time_of_tick(5 + 91));
}

TEST_F(PauseTest, CountsEveryTickThatPassedDuringOneWait)
{
    // A wait that comes back late: ten ticks have passed when a release
    // (which ends nothing) arrives.
    at_next_wait({ 0xAA });
    host.on_raw_byte = [&](std::uint8_t) { host.now_time = time_of_tick(10); };
    keyboard->pause(1);
    EXPECT_EQ(host.now_time, time_of_tick(18));
    EXPECT_EQ(host.waits, 1 + 8);
}

TEST_F(PauseTest, AKeyEndsItAtOnceAndStaysQueued)
{
    at_next_wait(typist.tap(A).bytes(), 100ms);
    keyboard->pause(1);
    EXPECT_EQ(host.now_time, HostTime { 100ms });
    EXPECT_EQ(keyboard->poll_key(), "a");
}

TEST_F(PauseTest, ModifierAloneEndsItAndQueuesNothing)
{
    for (auto key : { LShift, RCtrl, LAlt, CapsLock, ScrollLock }) {
        at_next_wait(typist.tap(key).bytes(), 20ms);
        auto const start = host.now_time;
        keyboard->pause(1);
        EXPECT_EQ(host.now_time - start, HostTime { 20ms }) << static_cast<int>(key);
        EXPECT_EQ(keyboard->poll_key(), "");
    }
}

TEST_F(PauseTest, KeyTypedBeforeDoesNotShortenItAndStaysQueued)
{
    deliver_now(typist.tap(X).bytes());
    keyboard->pause(1);
    EXPECT_EQ(host.now_time, time_of_tick(18));
    EXPECT_EQ(keyboard->poll_key(), "x");
}

TEST_F(PauseTest, ReleasesAndPrefixesAloneDoNotEndIt)
{
    at_next_wait({ 0xE0 }, 10ms);
    at_next_wait({ 0x9E, 0xE0, 0xC8 }, 10ms);
    keyboard->pause(1);
    EXPECT_EQ(host.now_time, time_of_tick(18));
}

TEST_F(PauseTest, OutOfRangeSecondsWaitForAKeyOnly)
{
    for (std::int32_t seconds : { 0, -5, 131072, INT_MIN }) {
        auto const start = host.now_time;
        at_next_wait(typist.tap(B).bytes(), 1h);
        keyboard->pause(seconds);
        EXPECT_EQ(host.now_time - start, HostTime { 1h }) << seconds;
        EXPECT_EQ(keyboard->poll_key(), "b");
    }
}

TEST_F(PauseTest, InstallsTheHookWhenStartUpHasNot)
{
    keyboard->remove_hooks();
    at_next_wait(typist.tap(LShift).bytes(), 30ms);
    keyboard->pause(1);
    EXPECT_EQ(host.now_time, HostTime { 30ms });
}

// The requests of the keyboard hook, carried out while read_key waits.
class RequestTest : public KeyboardTest { };

TEST_F(RequestTest, CtrlPrtScTogglesPrinterEchoAtTheNextWaitingRead)
{
    at_next_wait(typist.chord({ LCtrl }, PrintScreen).bytes());
    at_next_wait(typist.tap(A).bytes());
    EXPECT_EQ(keyboard->read_key(), KeyEvent::extended(114)) << "the keystroke reaches the editor too";
    EXPECT_FALSE(console->output().printer_echo()) << "not yet: that read did not wait again";
    EXPECT_EQ(keyboard->read_key(), KeyEvent::character('a'));
    EXPECT_TRUE(console->output().printer_echo());

    // Ctrl with the keypad star asks the same; its own keystroke is dropped.
    at_next_wait(typist.chord({ RCtrl }, KPStar).bytes());
    at_next_wait(typist.tap(B).bytes());
    EXPECT_EQ(keyboard->read_key(), KeyEvent::character('b'));
    EXPECT_FALSE(console->output().printer_echo()) << "pressed twice: off again";
}

TEST_F(RequestTest, RequestsWaitWhileTheProgramDoesNotRead)
{
    at_next_wait(typist.chord({ RCtrl }, PrintScreen).bytes());
    keyboard->pause(0);
    EXPECT_FALSE(console->output().printer_echo());
    EXPECT_EQ(keyboard->poll_key(), extended_text(114));
    EXPECT_FALSE(console->output().printer_echo());
    at_next_wait(typist.tap(Z).bytes());
    keyboard->read_key();
    EXPECT_TRUE(console->output().printer_echo());
}

struct HoldCase {
    char const* name;
    std::vector<std::uint8_t> hold;
};

class HoldTest : public KeyboardTest, public ::testing::WithParamInterface<HoldCase> { };

// Held: Shift, Ctrl, Alt, Ins and the lock keys go by without effect; the
// next other key lets go and is swallowed.
TEST_P(HoldTest, HoldsUntilAnotherKeyThatIsSwallowed)
{
    SCOPED_TRACE(GetParam().name);
    at_next_wait(GetParam().hold);
    at_next_wait(typist.tap(LShift).tap(RShift).tap(RCtrl).bytes());
    at_next_wait(typist.tap(LAlt).tap(RAlt).tap(Insert).tap(KP0).bytes());
    at_next_wait(typist.tap(CapsLock).tap(NumLock).tap(ScrollLock).bytes());
    at_next_wait(typist.tap(A).bytes());
    at_next_wait(typist.tap(B).bytes());
    EXPECT_EQ(keyboard->read_key(), KeyEvent::character('b'));
    EXPECT_EQ(host.waits, 6);
    EXPECT_EQ(services.shift_flags(), 0) << "no lock toggled, no key left down";
    EXPECT_EQ(keyboard->poll_key(), "");
}

INSTANTIATE_TEST_SUITE_P(PauseKeys, HoldTest,
    ::testing::Values(HoldCase { "Ctrl+NumLock", { 0x1D, 0x45, 0xC5, 0x9D } },
        HoldCase { "Pause", { 0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5 } },
        HoldCase { "Ctrl+NumLock, Num Lock released last", { 0x1D, 0x45, 0x9D, 0xC5 } }),
    [](auto const& info) { return std::to_string(info.index); });

TEST_F(RequestTest, CtrlNumLockIsSwallowedAndHoldsNothingWithAlt)
{
    at_next_wait(typist.press(LCtrl).press(LAlt).tap(NumLock).release(LAlt).release(LCtrl).bytes());
    at_next_wait(typist.tap(B).bytes());
    EXPECT_EQ(keyboard->read_key(), KeyEvent::character('b'));
    EXPECT_EQ(host.waits, 2);
    EXPECT_EQ(services.shift_flags(), 0) << "the Num Lock press never reached the services";
}

TEST_F(RequestTest, ReleaseOfTheLettingGoKeyDoesNotHoldAgain)
{
    at_next_wait(typist.chord({ LCtrl }, NumLock).bytes());
    at_next_wait(typist.press(A).bytes());
    at_next_wait(typist.release(A).bytes());
    at_next_wait(typist.tap(C).bytes());
    EXPECT_EQ(keyboard->read_key(), KeyEvent::character('c'));
    EXPECT_EQ(host.waits, 4);
}

// The press and the release of the key that lets go can reach the hook
// together, before the hold is over: the release then goes to the keyboard
// services as after the hold, so that a gray key's prefix is not left there
// to spoil the next key.
TEST_F(RequestTest, GrayKeyThatLetsGoSpoilsNoFollowingKey)
{
    at_next_wait(typist.chord({ LCtrl }, NumLock).bytes());
    at_next_wait(typist.tap(Right).bytes());
    at_next_wait(typist.tap(B).bytes());
    EXPECT_EQ(keyboard->read_key(), KeyEvent::character('b'));
    EXPECT_EQ(host.waits, 3);
}

TEST_F(RequestTest, PauseKeyAgainWhileHeldLetsNothingGo)
{
    at_next_wait(typist.tap(Pause).bytes());
    at_next_wait(typist.tap(Pause).bytes());
    at_next_wait(typist.tap(Enter).bytes());
    at_next_wait(typist.tap(D).bytes());
    EXPECT_EQ(keyboard->read_key(), KeyEvent::character('d'));
    EXPECT_EQ(host.waits, 4);
}

// A lock key held down when the hold began and let go during it must not
// stay down in the keyboard services afterwards: its next press toggles.
TEST_F(RequestTest, LockKeyLetGoDuringTheHoldIsLetGo)
{
    at_next_wait(typist.press(CapsLock).bytes());
    at_next_wait(typist.chord({ LCtrl }, NumLock).bytes());
    at_next_wait(typist.release(CapsLock).bytes());
    at_next_wait(typist.tap(A).bytes());
    at_next_wait(typist.tap(CapsLock).tap(B).bytes());
    EXPECT_EQ(keyboard->read_key(), KeyEvent::character('b'));
    EXPECT_EQ(host.waits, 5);
}

TEST_F(RequestTest, CtrlBreakReachesTheReaderAsTheBreakKey)
{
    deliver_now(typist.tap(A).bytes());
    at_next_wait(typist.chord({ LCtrl }, Pause).bytes());
    at_next_wait(typist.tap(B).bytes());
    EXPECT_EQ(keyboard->read_key(), KeyEvent::character('a'));
    EXPECT_EQ(keyboard->read_key(), KeyEvent::break_key());
}

TEST_F(RequestTest, RemovedHookSeesNothing)
{
    keyboard->remove_hooks();
    at_next_wait(typist.chord({ LCtrl }, NumLock).bytes());
    at_next_wait(typist.tap(B).bytes());
    EXPECT_EQ(keyboard->read_key(), KeyEvent::character('b'));
    EXPECT_EQ(host.waits, 2) << "no hold";
}

}
}
