// The line editor on its own: keys fed one by one, no host, no Console.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "input/line_editor.h"

namespace zembriol {
namespace {

// One unbounded row of cells with a cursor: what the editor draws, and
// the calls that go beyond drawing.
class RowScreen final : public LineScreen {
public:
    // The cursor is unsigned, so steps must not exceed it; going back past the first cell would
    // wrap round.
    void step_back(std::size_t steps) override { cursor -= steps; }
    void step_forward(std::uint8_t) override { ++cursor; }
    void write(std::string_view characters) override
    {
        for (char character : characters)
            put(character);
    }
    void write_blanks(std::size_t count) override { write(std::string(count, ' ')); }
    void settle(std::uint8_t) override { }
    void beep() override { ++bells; }
    void toggle_key_line() override { key_line = !key_line; }
    bool echoes_accepted_line() override { return echo; }
    void write_accepted(std::size_t steps_back, std::string_view characters) override
    {
        // The row starts at cell 0, so going back as many steps as the cursor has come means the
        // line is written from its first character. The cells stay untouched, which keeps them a
        // record of what editing drew.
        accepted_from_start = steps_back == cursor;
        accepted = std::string(characters);
    }

    std::string cells;
    std::size_t cursor { 0 };
    int bells { 0 };
    bool key_line { false };
    bool echo { false };
    std::string accepted;
    bool accepted_from_start { false };

private:
    void put(char character)
    {
        // step_forward may have moved the cursor past the last cell; the gap is filled with
        // blanks. The row never shrinks, so erased text has to be overwritten with blanks.
        if (cursor >= cells.size())
            cells.resize(cursor + 1, ' ');
        cells[cursor++] = character;
    }
};

KeyEvent character(char c) { return KeyEvent::character(static_cast<std::uint8_t>(c)); }
constexpr std::uint8_t home = 0x47;
constexpr std::uint8_t left = 0x4B;
constexpr std::uint8_t ins = 0x52;
constexpr std::uint8_t del = 0x53;

// Feeds the keys as a caller with no key ever waiting behind the one fed.
LineEditor::Outcome feed_all(LineEditor& editor, std::vector<KeyEvent> const& keys)
{
    // With no keys the result is editing. An accepted line or a break ends the feeding, and keys
    // after it are dropped.
    auto outcome = LineEditor::Outcome::editing;
    for (auto key : keys) {
        outcome = editor.feed(key);
        if (outcome != LineEditor::Outcome::editing)
            break;
        // The editor holds typed characters back so they can go in as a group; entering them after
        // each key makes each a group of its own.
        if (editor.holds_typed())
            editor.enter_typed();
    }
    return outcome;
}

std::vector<KeyEvent> typed(std::string_view text)
{
    std::vector<KeyEvent> keys;
    for (char c : text)
        keys.push_back(character(c));
    return keys;
}

std::vector<KeyEvent> operator+(std::vector<KeyEvent> a, std::vector<KeyEvent> const& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(LineEditorFed, EditsTheLineAndReportsEachOutcome)
{
    auto const enter = character('\r');
    struct Case {
        char const* name;
        std::vector<KeyEvent> keys;
        LineEditor::Outcome outcome;
        std::string line;
        std::string shown;
        bool insert_mode;
    } const cases[] = {
        { "typing only", typed("ab"), LineEditor::Outcome::editing, "ab", "ab", false },
        { "accepted", typed("ab") + std::vector { enter }, LineEditor::Outcome::accepted, "ab", "ab", false },
        { "insert at home",
            typed("abc") + std::vector { KeyEvent::extended(home), KeyEvent::extended(ins) } + typed("X"),
            LineEditor::Outcome::editing, "Xabc", "Xabc", true },
        { "del leaves a blank behind", typed("abc") + std::vector { KeyEvent::extended(left), KeyEvent::extended(del) },
            LineEditor::Outcome::editing, "ab", "ab ", false },
        { "tab enters blanks to the editor's stop", typed("abc") + std::vector { character('\t') } + typed("d"),
            LineEditor::Outcome::editing, "abc     d", "abc     d", false },
        { "break", typed("abc") + std::vector { KeyEvent::extended(home), KeyEvent::break_key() },
            LineEditor::Outcome::break_key, "abc", "abc", false },
    };
    for (auto const& c : cases) {
        RowScreen screen;
        LineEditor editor { screen };
        editor.start();
        EXPECT_EQ(feed_all(editor, c.keys), c.outcome) << c.name;
        EXPECT_EQ(editor.line(), c.line) << c.name;
        // Line and cells can differ: after Del on the c of "abc" the line is "ab", but the row is
        // "ab " because a blank covers the c.
        EXPECT_EQ(screen.cells, c.shown) << c.name;
        EXPECT_EQ(editor.insert_mode(), c.insert_mode) << c.name;
    }
}

TEST(LineEditorFed, TypedCharactersWaitForTheCallerAndGoInAsOneGroup)
{
    RowScreen screen;
    LineEditor editor { screen };
    // These go in one at a time, so the line stands at 250 with nothing held.
    feed_all(editor, typed(std::string(250, 'a')));
    // Six more with keys waiting behind each: held, not yet shown.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(editor.feed(character('b')), LineEditor::Outcome::editing);
    EXPECT_TRUE(editor.holds_typed());
    EXPECT_EQ(screen.cells.size(), 250U);
    // Enter enters them first: the group would pass 255 and is refused whole.
    EXPECT_EQ(editor.feed(character('\r')), LineEditor::Outcome::accepted);
    // One bell for the group, not one for each of its six characters.
    EXPECT_EQ(screen.bells, 1);
    EXPECT_EQ(editor.line(), std::string(250, 'a'));

    // Sixteen held characters go in at once, without the caller.
    RowScreen second_screen;
    LineEditor second { second_screen };
    // Nothing calls enter_typed here: the sixteenth character makes the editor enter the group
    // itself.
    for (int i = 0; i < 16; ++i)
        second.feed(character('c'));
    EXPECT_FALSE(second.holds_typed());
    EXPECT_EQ(second_screen.cells, std::string(16, 'c'));
}

TEST(LineEditorFed, TheAcceptedLineIsWrittenWholeOnlyWhenItIsEchoed)
{
    for (bool echo : { false, true }) {
        RowScreen screen;
        screen.echo = echo;
        LineEditor editor { screen };
        EXPECT_EQ(
            feed_all(editor,
                typed("abcd") + std::vector { KeyEvent::extended(left), KeyEvent::extended(left), character('\r') }),
            LineEditor::Outcome::accepted);
        // Two Lefts from the end leave the cursor before c. Without echo the text to write is what
        // lies from the cursor on, "cd"; with echo the editor asks to go back two steps first and
        // gives all of "abcd".
        EXPECT_EQ(screen.accepted, echo ? "abcd" : "cd") << echo;
        EXPECT_EQ(screen.accepted_from_start, echo) << echo;
    }
}

}
}
