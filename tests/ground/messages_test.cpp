/*
 * Checks the lookup from numbers to message texts, by full id and by error code. Both lookups
 * answer a number they don't know with the text "Unprintable error" instead of failing.
 */
#include <gtest/gtest.h>

#include "ground/messages.h"
#include "ground/run_time_error.h"

namespace zembriol {
namespace {

struct MessageCase {
    std::uint16_t id;
    std::string_view text;
};

TEST(Messages, EveryTextOfTheTable)
{
    // clang-format off
    constexpr MessageCase cases[] = {
        { 0x1005, "Illegal function call" },
        { 0x1006, "Overflow" },
        { 0x1007, "Out of memory" },
        { 0x100B, "Division by zero" },
        { 0x100D, "Type mismatch" },
        { 0x1039, "Device I/O error" },
        { 0x103E, "Input past end of file" },
        { 0x10FF, "Unprintable error" },
        { 0x8000, "Redo from start" },
        { 0x8007, "Hit any key to return to system" },
        { 0x8008, " in " },
        { 0x800B, "module " },
        { 0x800C, " at address " },
        { 0x800D, "*Break*" },
        { 0x9800, "Requires DOS 2.10 or later" },
    };
    // clang-format on
    for (auto const& c : cases)
        EXPECT_EQ(lookup_message(c.id), c.text) << std::hex << c.id;
}

TEST(Messages, IdsNotInTheTableGiveUnprintableError)
{
    // These are near misses: 0x0006 is Overflow's 0x1006 without its high part, and 0x1008, 0x800E
    // and 0x9801 lie one past an entry, so a lookup that masks bits or takes the nearest entry
    // fails here.
    for (std::uint16_t id :
        { 0x0000, 0x0006, 0x1000, 0x1001, 0x1008, 0x100C, 0x104D, 0x1100, 0x8001, 0x800E, 0x9801, 0xFFFF })
        EXPECT_EQ(lookup_message(id), "Unprintable error") << std::hex << id;
}

TEST(Messages, ErrorCodesNameTheirMessages)
{
    EXPECT_EQ(error_message(error_code::division_by_zero), "Division by zero");
    EXPECT_EQ(error_message(error_code::input_past_end), "Input past end of file");
    EXPECT_EQ(error_message(error_code::break_report), "*Break*");
    EXPECT_EQ(error_message(error_code::old_system), "Requires DOS 2.10 or later");
    // 256 is one more than a byte holds; cut to a byte it would become 0.
    for (std::uint16_t code : { 0, 1, 8, 12, 77, 255, 256 })
        EXPECT_EQ(error_message(code), "Unprintable error") << code;
}

}
}
