/*
 * Checks the headless host, which plays a key script to a PcKeyboard against a virtual clock and
 * writes pictures of the page. Nothing moves by itself: each wait_for_event call either delivers
 * the next line of keys, moves the clock to a deadline, or throws ProgramExit when no more input
 * can come. So the tests alternate a wait with take_all and look at the clock, the queue or the
 * snaps directory in between.
 */
#include <csignal>

#include "ground/run_time_error.h"
#include "headless_fixture.h"

namespace zembriol::testing {
namespace {

using namespace std::chrono_literals;

constexpr Keystroke key_a { 'a', 0x1E };
constexpr Keystroke key_b { 'b', 0x30 };

TEST(HeadlessDeliveryTest, OneKeyLineAtEachWaitAndNeverWhileBusy)
{
    TemporaryDirectory directory;
    auto host = scripted_host(directory, "key A\ntype b\n");
    PcKeyboard keys;
    EXPECT_FALSE(keys.peek());  // nothing before the program waits
    // Without a deadline the wait ends at the next line of keys, and one call delivers one such
    // line; "type b" stays in the script until the second call.
    keys.wait_for_event(*host, std::nullopt);
    EXPECT_EQ(take_all(keys), std::vector<Keystroke> { key_a });
    keys.wait_for_event(*host, std::nullopt);
    EXPECT_EQ(take_all(keys), std::vector<Keystroke> { key_b });
    EXPECT_EQ(host->now(), 0us);  // no `wait`: the clock stands still
}

TEST(HeadlessDeliveryTest, AllEventsOfOneLineArriveTogether)
{
    TemporaryDirectory directory;
    auto host = scripted_host(directory, "type ab\nkey Break\nalt-code 254\n");
    PcKeyboard keys;
    keys.wait_for_event(*host, std::nullopt);
    EXPECT_EQ(take_all(keys), (std::vector<Keystroke> { key_a, key_b }));
    keys.wait_for_event(*host, std::nullopt);
    EXPECT_EQ(take_all(keys), std::vector<Keystroke> { ks(0, 0) });  // the break keystroke
    keys.wait_for_event(*host, std::nullopt);
    // The three digits typed with Alt held make one keystroke, whose character is the number and
    // whose scan code is 0.
    EXPECT_EQ(take_all(keys), std::vector<Keystroke> { ks(254, 0) });
}

TEST(HeadlessClockTest, WaitMovesTheVirtualClockBeforeTheNextLine)
{
    TemporaryDirectory directory;
    auto host = scripted_host(directory, "wait 1000\nkey A\n");
    PcKeyboard keys;
    EXPECT_EQ(host->now(), 0us);
    keys.wait_for_event(*host, std::nullopt);
    EXPECT_EQ(host->now(), 1000ms);
    // 1193182 / 65536 is about 18.2, and only whole ticks count, hence 18.
    EXPECT_EQ(host->tick_count(), 18u);  // 1193182/65536 Hz for one second
    EXPECT_EQ(take_all(keys), std::vector<Keystroke> { key_a });
}

TEST(HeadlessClockTest, AnEarlierDeadlineComesFirstAndTheLineWaits)
{
    TemporaryDirectory directory;
    auto host = scripted_host(directory, "wait 1000\nkey A\n");
    PcKeyboard keys;
    // Deadlines are points on the host's clock, not lengths of time. This one falls before the
    // script's line is due, so the clock stops at 300 ms and no key arrives.
    keys.wait_for_event(*host, 300ms);
    EXPECT_EQ(host->now(), 300ms);
    EXPECT_FALSE(keys.peek());
    keys.wait_for_event(*host, 2000ms);  // the line is due before this deadline
    // The delay runs from the first wait at 0, not from the return at 300 ms. Starting it again
    // would give 1300 ms here.
    EXPECT_EQ(host->now(), 1000ms);
    EXPECT_EQ(take_all(keys), std::vector<Keystroke> { key_a });
    // Script used up: a deadline is simply reached; without one the program ends.
    keys.wait_for_event(*host, time_of_tick(40));
    // Tick 40 begins at about 2.197 s, after the 1000 ms already reached. time_of_tick and
    // tick_count have to agree at the boundary, or the count would read 39.
    EXPECT_EQ(host->now(), time_of_tick(40));
    EXPECT_EQ(host->tick_count(), 40u);
    try {
        keys.wait_for_event(*host, std::nullopt);
        ADD_FAILURE() << "the wait returned";
    } catch (ProgramExit const& exit) {
        EXPECT_EQ(exit.exit_code(), 0);
    }
}

TEST(HeadlessDeliveryTest, SnapAndWaitGoOnToTheNextLineAtTheSameWaitPoint)
{
    TemporaryDirectory directory;
    auto host = scripted_host(directory, "key A\nsnap middle\nwait 0\ntype b\n");
    PcKeyboard keys;
    keys.wait_for_event(*host, std::nullopt);
    // The first wait stops after "key A", so the snap line has not run yet. The second runs the
    // snap and the zero delay, then goes on until "type b" gives it keys to deliver.
    EXPECT_FALSE(directory.read("snaps/middle.txt"));
    EXPECT_EQ(take_all(keys), std::vector<Keystroke> { key_a });
    keys.wait_for_event(*host, std::nullopt);
    EXPECT_TRUE(directory.read("snaps/middle.txt"));
    EXPECT_EQ(take_all(keys), std::vector<Keystroke> { key_b });
}

TEST(HeadlessDeliveryTest, TheHookSeesEachByteWithTheShiftStateBeforeIt)
{
    TemporaryDirectory directory;
    auto host = scripted_host(directory, "key Shift+A\nkey Z\n");
    PcKeyboard keys;
    std::vector<std::pair<int, int>> seen;
    // Returning true keeps the byte from the keyboard services.
    keys.watch_bytes([&seen](std::uint8_t byte, std::uint8_t shift) {
        seen.emplace_back(byte, shift);
        return byte == 0x2C;  // swallow Z's make
    });
    keys.wait_for_event(*host, std::nullopt);
    // A release byte is the press byte with 0x80 added: 0x1E and 0x9E for A, 0x2A and 0xAA for
    // left Shift. As the state is taken before the byte acts, Shift's own press shows 0 and its
    // release still shows left_shift.
    std::vector<std::pair<int, int>> const expected { { 0x2A, 0 }, { 0x1E, shift_bit::left_shift },
        { 0x9E, shift_bit::left_shift }, { 0xAA, shift_bit::left_shift } };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(take_all(keys), std::vector<Keystroke> { ks('A', 0x1E) });
    EXPECT_EQ(keys.shift_flags(), 0);
    keys.wait_for_event(*host, std::nullopt);
    // Only Z's press 0x2C was swallowed; its release reaches the services but makes no keystroke.
    EXPECT_TRUE(take_all(keys).empty());  // swallowed: the services never saw it
}

TEST(HeadlessHostTest, NoKeyScriptMeansNoKeys)
{
    auto host = make_headless_host({}, {});
    PcKeyboard keys;
    EXPECT_TRUE(keys.enhanced());
    EXPECT_EQ(host->system_version().major, 6);
    EXPECT_EQ(host->system_version().minor, 22);
    // With no script a deadline is simply reached, at once in real time. The wait without one
    // could never end, so it ends the program.
    keys.wait_for_event(*host, 5s);
    EXPECT_EQ(host->now(), 5s);
    EXPECT_THROW(keys.wait_for_event(*host, std::nullopt), ProgramExit);
}

TEST(HeadlessHostTest, ABadKeyScriptLineStopsTheHostBeingMade)
{
    TemporaryDirectory directory;
    directory.write("keys.txt", "key Enter\nkey Nope\n");
    try {
        make_headless_host({}, { directory.file("keys.txt"), "" });
        ADD_FAILURE() << "no error";
    } catch (KeyScriptError const& error) {
        // The first script line is good, so the number 2 shows that the message names the failing
        // line.
        EXPECT_EQ(std::string(error.what()), directory.file("keys.txt") + ":2: unknown key name \"Nope\"");
    }
}

TEST(HeadlessHostTest, ASignalEndsTheProgramAtTheNextWait)
{
    TemporaryDirectory directory;
    auto host = scripted_host(directory, "key A\n");
    PcKeyboard keys;
    // The signal has to be caught by now, since the default action of SIGTERM would end the test
    // process. raise returns normally, and the exit comes out of the wait instead.
    std::raise(SIGTERM);
    EXPECT_THROW(keys.wait_for_event(*host, std::nullopt), ProgramExit);
    // The signal stays in force: a second wait throws too, even though a deadline is given and
    // "key A" was not delivered.
    EXPECT_THROW(keys.wait_for_event(*host, 1s), ProgramExit);
}

TEST(HeadlessHostTest, TheFinalPictureIsWrittenWhenTheDisplayIsGivenBack)
{
    TemporaryDirectory directory;
    auto page = std::make_unique<Page>();
    page->at(0, 0) = 9;
    {
        auto host = scripted_host(directory, "");
        PcKeyboard keys;
        host->show_graphics_page(*page);
        host->beep();
        host->beep();
        host->restore_startup_display();
        auto const text = directory.read("snaps/final.txt");
        ASSERT_TRUE(text);
        EXPECT_TRUE(text->ends_with("bells: 2\n"));
        EXPECT_TRUE(text->starts_with("\u00B7 "));  // the lone pixel is no glyph: a dot stands for it
        // Removed so that a second write, when the host is destroyed at the end of this block,
        // would be noticed below.
        std::filesystem::remove(directory.path() / "snaps/final.txt");
    }
    // Given back once: the end of the host does not write it again.
    EXPECT_FALSE(directory.read("snaps/final.txt"));
}

TEST(HeadlessHostTest, TheFinalPictureIsWrittenEvenWhenTheDisplayWasNeverUsed)
{
    // The inner block destroys the host before the files are read, because here it is the
    // destructor that writes them.
    TemporaryDirectory directory;
    {
        auto host = scripted_host(directory, "");
        PcKeyboard keys;
        host->beep();
    }
    auto const text = directory.read("snaps/final.txt");
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->ends_with("display cursor: 1,1\nbells: 1\n"));
    EXPECT_TRUE(std::filesystem::exists(directory.path() / "snaps/final.png"));
}

}
}
