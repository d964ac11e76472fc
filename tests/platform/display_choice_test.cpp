/*
 * Checks the two ways a display is chosen: by name through display_named, and by default_display
 * from the state of the program's input and output. Whether a window can be opened is passed as a
 * callable, so the test can count how often the choice asks for it.
 */
#include <gtest/gtest.h>

#include "platform/display_choice.h"

namespace zembriol {
namespace {

TEST(DisplayChoiceTest, NamesAreTheFourDisplays)
{
    EXPECT_EQ(display_named("window"), DisplayKind::window);
    EXPECT_EQ(display_named("terminal"), DisplayKind::terminal);
    EXPECT_EQ(display_named("text"), DisplayKind::text);
    EXPECT_EQ(display_named("headless"), DisplayKind::headless);
    EXPECT_EQ(display_named("Window"), DisplayKind::window);
    EXPECT_EQ(display_named("HEADLESS"), DisplayKind::headless);
    // Letter case is ignored, but the whole name has to match: a leading blank or an extra letter
    // gives no display.
    for (auto bad : { "sdl", " headless", "windows", "" })
        EXPECT_EQ(display_named(bad), std::nullopt) << bad;
}

TEST(DisplayChoiceTest, DefaultRules)
{
    // The rows follow one order of choice. With neither end a terminal the answer is headless;
    // otherwise a window wins if it opens. Without one, text is chosen only when output is a
    // terminal that is not addressable, and terminal in the remaining cases.
    struct Case {
        bool input_terminal, output_terminal, addressable, window;
        DisplayKind expected;
    };
    // clang-format off
    Case const cases[] = {
        { false, false, true, true, DisplayKind::headless },  // a pipeline: nobody to look at a window
        { false, false, false, true, DisplayKind::headless },
        { true, true, true, true, DisplayKind::window },
        { true, true, false, true, DisplayKind::window },
        { true, false, true, true, DisplayKind::window },
        { false, true, true, true, DisplayKind::window },
        { true, true, true, false, DisplayKind::terminal },
        { false, true, true, false, DisplayKind::terminal },
        { true, false, true, false, DisplayKind::terminal },  // output redirected: keys from the terminal typed at
        { true, false, false, false, DisplayKind::terminal },
        { true, true, false, false, DisplayKind::text },  // TERM dumb or unset, no window
        { false, true, false, false, DisplayKind::text },
    };
    // clang-format on
    for (auto const& c : cases) {
        int asked = 0;
        auto const kind = default_display(c.input_terminal, c.output_terminal, c.addressable, [&] {
            ++asked;
            return c.window;
        });
        EXPECT_EQ(kind, c.expected) << c.input_terminal << c.output_terminal << c.addressable << c.window;
        // Opening a window to find out is not done in a pipeline.
        EXPECT_EQ(asked, c.input_terminal || c.output_terminal ? 1 : 0);
    }
}

}
}
