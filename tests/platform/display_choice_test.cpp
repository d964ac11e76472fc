#include <gtest/gtest.h>

#include "platform/display_choice.h"

namespace zembriol {
namespace {

TEST(DisplayChoiceTest, NamesAreTheThreeDisplays)
{
    EXPECT_EQ(display_named("window"), DisplayKind::window);
    EXPECT_EQ(display_named("terminal"), DisplayKind::terminal);
    EXPECT_EQ(display_named("headless"), DisplayKind::headless);
    EXPECT_EQ(display_named("Window"), DisplayKind::window);
    EXPECT_EQ(display_named("HEADLESS"), DisplayKind::headless);
    for (auto bad : { "sdl", " headless", "windows", "" })
        EXPECT_EQ(display_named(bad), std::nullopt) << bad;
}

TEST(DisplayChoiceTest, DefaultRules)
{
    struct Case {
        bool input_terminal, output_terminal, window;
        DisplayKind expected;
    };
    // clang-format off
    Case const cases[] = {
        { false, false, true, DisplayKind::headless },  // a pipeline: nobody to look at a window
        { true, true, true, DisplayKind::window },
        { true, false, true, DisplayKind::window },
        { false, true, true, DisplayKind::window },
        { true, true, false, DisplayKind::terminal },
        { false, true, false, DisplayKind::terminal },
        { true, false, false, DisplayKind::terminal },  // output redirected: keys from the terminal typed at
    };
    // clang-format on
    for (auto const& c : cases) {
        int asked = 0;
        auto const kind = default_display(c.input_terminal, c.output_terminal, [&] {
            ++asked;
            return c.window;
        });
        EXPECT_EQ(kind, c.expected) << c.input_terminal << c.output_terminal << c.window;
        // Opening a window to find out is not done in a pipeline.
        EXPECT_EQ(asked, c.input_terminal || c.output_terminal ? 1 : 0);
    }
}

}
}
