/*
 * Checks, through one table, how parse_text_field cuts a single field out of a comma-separated
 * line from a given index.
 */
#include <string>

#include <gtest/gtest.h>

#include "numeric/text_field.h"

namespace zembriol {
namespace {

struct TextCase {
    char const* typed;
    std::size_t start;
    char const* text;
    // Index where the scan stopped: at the comma, at the end of the text, or at the first other
    // character after a closing quote. For "ab" in quotes, two blanks and x, that is 6, the x. A
    // start past the end gives the length, as with "x" from 5.
    std::size_t separator;
};

TEST(TextField, Fields)
{
    // clang-format off
    TextCase const cases[] = {
        { "", 0, "", 0 },
        { "   ", 0, "", 3 },
        { " 1 ", 0, "1", 3 },
        { "\"1, 2\"", 0, "1, 2", 6 },
        { "\"X", 0, "X", 2 },
        { "\"", 0, "", 1 },
        { "\"\"", 0, "", 2 },
        { "a\"b", 0, "a\"b", 3 },
        { "1,2", 0, "1", 1 },
        { "1,2", 2, "2", 3 },
        { "1,  two words  ,3", 2, "two words", 15 },
        { "\"ab\"  x", 0, "ab", 6 },
        { "\"ab\" , x", 0, "ab", 5 },
        { "\t\n ab\t", 0, "ab\t", 6 },
        { ",", 0, "", 0 },
        { "x", 5, "", 1 },
    };
    // clang-format on
    for (auto const& c : cases) {
        SCOPED_TRACE(std::string("typed: [") + c.typed + "] from " + std::to_string(c.start));
        TextField const field = parse_text_field(c.typed, c.start);
        EXPECT_EQ(field.text, c.text);
        EXPECT_EQ(field.separator, c.separator);
    }
}

}
}
