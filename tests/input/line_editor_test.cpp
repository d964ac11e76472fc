/*
 * Runs edit_line on a full console and checks both the text returned and what is left on the page,
 * the bell, the printer and the redirected output. A test places the cursor, prepares the input
 * and then calls edit_line. Characters queued together are entered together, so keys that must not
 * join the group before them are put in a later step. Tables of cases use a new Rig for each
 * entry, so that insert mode, text and bells don't carry over.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "entry_fixture.h"
#include "ground/run_time_error.h"
#include "input/line_input.h"

namespace zembriol::testing {
namespace {

using LineEditor = EntryTest;

TEST_F(LineEditor, TypingAcrossColumn80ContinuesOnTheNextRow)
{
    console.screen().locate(5, 71);
    type("abcdefghijkl");
    press(keys::enter);
    EXPECT_EQ(edit_line(machine), "abcdefghijkl");
    EXPECT_EQ(text_at(5, 71, 10), "abcdefghij");
    EXPECT_EQ(text_at(6, 1, 3), "kl ");
    EXPECT_EQ(cursor(), (TextCell { 6, 3 }));
}

TEST_F(LineEditor, FillingTheBottomRowScrollsAtOnce)
{
    console.screen().locate(29, 71);
    type("0123456789");
    press(keys::enter);
    EXPECT_EQ(edit_line(machine), "0123456789");
    // The tenth character fills column 80 of row 29 and moves the page up one row. Enter cannot be
    // the cause, as edit_line does not go to a new row when it accepts a line.
    EXPECT_EQ(text_at(28, 71, 10), "0123456789");
    EXPECT_EQ(cursor(), (TextCell { 29, 1 }));
}

TEST_F(LineEditor, StartingInTheWrapColumnBeginsOnTheNextRow)
{
    console.screen().locate(5, 80);
    // A character in column 80 leaves the cursor in column 81, with the move to the next row still
    // due; the editor has to make that move before it shows the 7.
    console.write_text("?");
    ASSERT_EQ(console.screen().cursor_column(), 81);
    type("7");
    press(keys::enter);
    EXPECT_EQ(edit_line(machine), "7");
    EXPECT_EQ(text_at(6, 1, 2), "7 ");
    EXPECT_EQ(text_at(5, 80, 1), "?");
}

TEST_F(LineEditor, BackspaceAtColumn1OfAContinuationRowGoesBackToColumn80)
{
    console.screen().locate(5, 71);
    type("abcdefghijk");
    // k stands alone on row 6. The first backspace erases it, the second crosses to column 80 of
    // row 5 and erases j.
    press(keys::backspace);
    press(keys::backspace);
    press(keys::enter);
    EXPECT_EQ(edit_line(machine), "abcdefghi");
    EXPECT_EQ(text_at(5, 71, 10), "abcdefghi ");
    EXPECT_EQ(text_at(6, 1, 1), " ");
    EXPECT_EQ(cursor(), (TextCell { 5, 80 }));
}

// Each case types, edits and accepts a line from column 1.
struct EditCase {
    char const* name;
    std::vector<Keystroke> keystrokes;
    std::string line;
};

// Insert mode is off at the start, so a typed character replaces the one under the cursor. In the
// second case XY goes in before abc, Right ends insert mode and passes a, and Z then replaces b:
// "XYaZc". Tab goes to the next multiple of 8: three blanks from position 5, eight from position
// 8.
TEST_F(LineEditor, EditingKeys)
{
    using namespace keys;
    // clang-format off
    EditCase const cases[] = {
        { "insert before the cursor", typed("abc") + std::vector { home, ins } + typed("XY"), "XYabc" },
        { "overwrite again after Right", typed("abc") + std::vector { home, ins } + typed("XY") + std::vector { right } + typed("Z"), "XYaZc" },
        { "overwrite extends the line", typed("abc") + std::vector { left } + typed("XYZ"), "abXYZ" },
        { "backspace in the middle", typed("abcd") + std::vector { left, backspace }, "abd" },
        { "backspace on the first character", typed("abc") + std::vector { home, backspace }, "bc" },
        { "backspace on an empty line", std::vector { backspace } + typed("a"), "a" },
        { "del under the cursor", typed("abcd") + std::vector { home, del }, "bcd" },
        { "del at the end", typed("abcd") + std::vector { del }, "abcd" },
        { "ctrl+end erases the rest", typed("abcdef") + std::vector { home, right, right, ctrl_end }, "ab" },
        { "esc erases the line", typed("abcdef") + std::vector { left, esc } + typed("x"), "x" },
        { "end after home", typed("abc") + std::vector { home, end } + typed("d"), "abcd" },
        { "left at the start", typed("ab") + std::vector { home, left } + typed("X"), "Xb" },
        { "keypad left", typed("ab") + std::vector { keypad_left } + typed("X"), "aX" },
        { "right at the end adds a blank", typed("ab") + std::vector { right } + typed("c"), "ab c" },
        { "right inside moves", typed("ab") + std::vector { home, right } + typed("X"), "aX" },
        { "tab at position 5", typed("abcde") + std::vector { tab } + typed("x"), "abcde   x" },
        { "tab at position 8", typed("abcdefgh") + std::vector { tab } + typed("x"), "abcdefgh        x" },
        { "tab overwrites", typed("abcdef") + std::vector { home, tab }, "        " },
        { "keys without action", typed("ab") + std::vector { f1, up, ctrl_j } + typed("c"), "abc" },
        { "control characters are typed", typed("a\x01z"), "a\x01z" },
        { "extended characters are typed", typed("\x80\xFE\xFF"), "\x80\xFE\xFF" },
    };
    // clang-format on
    for (auto const& c : cases) {
        Rig fresh;
        fresh.console.screen().locate(3, 1);
        fresh.queue(c.keystrokes + std::vector { keys::enter });
        auto line = edit_line(fresh.machine);
        EXPECT_EQ(line, c.line) << c.name;
        // The page shows the accepted line and nothing after it (255 is drawn blank).
        std::string shown = c.line;
        std::replace(shown.begin(), shown.end(), '\xFF', ' ');
        // Padded to 20 so that characters left behind by an erase show up as a difference.
        shown.resize(20, ' ');
        EXPECT_EQ(read_text(fresh.console.page(), 3, 1, 20), shown) << c.name;
    }
}

TEST_F(LineEditor, KeysWithoutActionRingTheBellExceptFunctionKeys)
{
    type("ab");
    press(keys::up);
    press(keys::f1);
    // The bell character is not typed into the line, though character 1 is in the cases above; it
    // counts as a key without action.
    press({ 7, 0x22 });  // Ctrl+G
    press({ 0, 0x72 });  // Ctrl+PrtSc
    press(keys::enter);
    EXPECT_EQ(edit_line(machine), "ab");
    EXPECT_EQ(host.bells, 3);
}

// The word moves on "ab  cd", checked by overwriting where they stop.
TEST_F(LineEditor, WordMoves)
{
    using namespace keys;
    // c is at position 4 and typing ends at position 6. From there Ctrl+Left goes to 4, then to 0,
    // and stays at 0. Ctrl+Right goes from 0 to 4, then to 6, where X is added and replaces
    // nothing. From inside a word, Ctrl+Left goes to the start of that word.
    struct WordCase {
        std::vector<Keystroke> moves;
        std::string line;
    } const cases[] = {
        { { ctrl_left }, "ab  Xd" },
        { { ctrl_left, ctrl_left }, "Xb  cd" },
        { { ctrl_left, ctrl_left, ctrl_left }, "Xb  cd" },
        { { home, ctrl_right }, "ab  Xd" },
        { { home, ctrl_right, ctrl_right }, "ab  cdX" },
        { { home, right, right, ctrl_right }, "ab  Xd" },
        { { left, ctrl_left }, "ab  Xd" },
    };
    for (auto const& c : cases) {
        Rig fresh;
        fresh.queue(typed("ab  cd") + c.moves + typed("X") + std::vector { enter });
        EXPECT_EQ(edit_line(fresh.machine), c.line) << c.line;
    }
}

// The cursor shape shown at the next wait tells whether insert mode held.
TEST_F(LineEditor, KeysThatEndInsertMode)
{
    using namespace keys;
    struct ModeCase {
        char const* name;
        Keystroke key;
        CursorShape shape_after;
    } const cases[] = {
        { "Left", left, CursorShape::normal },
        { "Right", right, CursorShape::normal },
        { "Home", home, CursorShape::normal },
        { "End", end, CursorShape::normal },
        { "Ctrl+Left", ctrl_left, CursorShape::normal },
        { "Ctrl+Right", ctrl_right, CursorShape::normal },
        { "Ctrl+End", ctrl_end, CursorShape::normal },
        { "Esc", esc, CursorShape::normal },
        { "Ctrl+J", ctrl_j, CursorShape::normal },
        { "Backspace", backspace, CursorShape::insert },
        { "Del", del, CursorShape::insert },
        { "Tab", tab, CursorShape::insert },
        { "Ctrl+T", ctrl_t, CursorShape::insert },
        { "F1", f1, CursorShape::insert },
        { "Up", up, CursorShape::insert },
    };
    for (auto const& c : cases) {
        Rig fresh;
        fresh.queue(typed("ab cd") + std::vector { home, right, ins, c.key });
        std::vector<CursorShape> shapes;
        // The raw byte comes with the wait after the key under test, so the callback sees the
        // cursor while the editor is still at work. Once Enter is handled the shape is hidden and
        // would tell nothing.
        fresh.host.on_raw_byte = [&](std::uint8_t) { shapes.push_back(fresh.console.screen().cursor_shape()); };
        fresh.host.queue_step({ .time_before = {}, .raw_bytes = { 0 }, .keystrokes = { enter } });
        edit_line(fresh.machine);
        ASSERT_EQ(shapes.size(), 1u) << c.name;
        EXPECT_EQ(shapes[0], c.shape_after) << c.name;
        EXPECT_EQ(fresh.console.screen().cursor_shape(), CursorShape::hidden) << c.name;
    }
}

TEST_F(LineEditor, TheLineHoldsAtMost255CharactersButCanBeOverwritten)
{
    type(std::string(255, 'a'));
    // Sent at a later wait to be a group of its own. Queued with the rest, it could take other
    // characters down with it when refused.
    later("b");
    FakeHost::Step overwrite;
    overwrite.keystrokes = { keys::home, { 'c', 0x2E }, keys::enter };
    host.queue_step(overwrite);
    EXPECT_EQ(edit_line(machine), "c" + std::string(254, 'a'));
    EXPECT_EQ(host.bells, 1);
}

TEST_F(LineEditor, AGroupThatWouldOverflowIsRefusedWhole)
{
    type(std::string(250, 'a'));
    // 250 + 10 passes 255. Five would still fit, but none of the ten is taken, and the bell rings
    // once.
    later("bbbbbbbbbb");
    FakeHost::Step finish;
    finish.keystrokes = { keys::enter };
    host.queue_step(finish);
    EXPECT_EQ(edit_line(machine), std::string(250, 'a'));
    EXPECT_EQ(host.bells, 1);
}

// The blanks of Right at the end of the line and of Tab are typed
// characters: they join the group of characters typed after them.
TEST_F(LineEditor, BlanksOfRightAndTabJoinTheGroupTypedAfterThem)
{
    // Both groups would end at 256, one too many: 254 + 1 blank + 1, and 240 + 8 blanks + 8. The
    // blanks alone would fit, so a line that kept them would show that they were not part of the
    // group.
    struct GroupCase {
        char const* name;
        std::size_t length;
        std::vector<Keystroke> group;
    } const cases[] = {
        { "Right at the end", 254, std::vector { keys::right } + typed("b") },
        { "Tab", 240, std::vector { keys::tab } + typed("bbbbbbbb") },
    };
    for (auto const& c : cases) {
        Rig fresh;
        fresh.queue(typed(std::string(c.length, 'a')));
        fresh.host.queue_step({ .time_before = {}, .raw_bytes = {}, .keystrokes = c.group });
        fresh.host.queue_step({ .time_before = {}, .raw_bytes = {}, .keystrokes = { keys::enter } });
        EXPECT_EQ(edit_line(fresh.machine), std::string(c.length, 'a')) << c.name;
        EXPECT_EQ(fresh.host.bells, 1) << c.name;
    }
}

TEST_F(LineEditor, EnterInTheMiddleOfATwoRowLineLeavesTheCursorThere)
{
    console.screen().locate(5, 71);
    type("abcdefghijklmno");
    // The cursor is after o, at position 15; eight steps back lead to position 7, the h in column
    // 78 of row 5.
    for (int step = 0; step < 8; ++step)
        press(keys::left);
    press(keys::enter);
    EXPECT_EQ(edit_line(machine), "abcdefghijklmno");
    EXPECT_EQ(cursor(), (TextCell { 5, 78 }));
    EXPECT_EQ(text_at(6, 1, 6), "klmno ");
}

TEST_F(LineEditor, CtrlTShowsAndHidesTheKeyLine)
{
    std::string shown;
    // Ten fields of eight columns fill the row; the last has a two-digit number and so one blank
    // less.
    for (int key = 1; key <= 9; ++key)
        shown += std::to_string(key) + std::string(7, ' ');
    shown += "10" + std::string(6, ' ');

    console.screen().locate(10, 5);
    press(keys::ctrl_t);
    press(keys::enter);
    edit_line(machine);
    EXPECT_EQ(text_at(30, 1, 80), shown);
    EXPECT_EQ(cursor(), (TextCell { 10, 5 }));

    // The second Ctrl+T, on the next line, hides it again.
    console.screen().locate(29, 75);
    // Six characters reach column 80 of row 29 and scroll the page, which puts them on row 28 and
    // "gh" on row 29.
    type("abcdefgh");
    press(keys::ctrl_t);
    press(keys::enter);
    edit_line(machine);
    EXPECT_EQ(text_at(30, 1, 80), std::string(80, ' '));
    EXPECT_EQ(text_at(28, 75, 6), "abcdef");
    EXPECT_EQ(text_at(29, 1, 3), "gh ");
}

TEST_F(LineEditor, BreakRewritesToTheEndOfTheLineAndRaisesTheBreakReport)
{
    for (auto key : { keys::ctrl_c, keys::ctrl_break }) {
        Rig fresh;
        fresh.console.screen().locate(7, 10);
        // The cursor is on a when the break comes, yet must end after c, at column 13. The Enter
        // behind it ends the call if the break is missed, so that the failure below is reached.
        fresh.queue(typed("abc") + std::vector { keys::home, key, keys::enter });
        try {
            edit_line(fresh.machine);
            ADD_FAILURE() << "no break";
        } catch (RunTimeError const& error) {
            EXPECT_EQ(error.code(), error_code::break_report);
        }
        EXPECT_EQ((TextCell { fresh.console.screen().cursor_row(), fresh.console.screen().cursor_column() }),
            (TextCell { 7, 13 }));
        EXPECT_EQ(fresh.console.screen().display_cursor(), (TextCell { 7, 13 }));
        EXPECT_EQ(read_text(fresh.console.page(), 7, 10, 4), "abc ");
    }
}

TEST_F(LineEditor, PrinterEchoReceivesTheWholeAcceptedLine)
{
    host.set_printer(true);
    console.output().set_printer_echo(true);
    type("abcd");
    press(keys::left);
    press(keys::left);
    press(keys::enter);
    EXPECT_EQ(edit_line(machine), "abcd");
    // The cursor was on c at Enter; the printer still gets the line from its start, and the cursor
    // stays at column 3.
    EXPECT_EQ(std::string(host.printed.begin(), host.printed.end()), "abcd");
    EXPECT_EQ(cursor(), (TextCell { 1, 3 }));
}

TEST_F(LineEditor, RedirectedInputBytes)
{
    console.set_redirection(true, false);
    console.screen().locate(4, 1);
    // The line feed is ignored: were it typed, the backspace would erase it and not the 2. The tab
    // then fills "13" up to position 8. Esc drops zz. The last text has no carriage return, so
    // reading it runs into the end of the input.
    host.set_standard_input("12\n\b3\t4\rzz\x1bxy\rleft");
    type("k");  // the keyboard is not read
    EXPECT_EQ(edit_line(machine), "13      4");
    EXPECT_EQ(text_at(4, 1, 10), "13      4 ");
    EXPECT_EQ(edit_line(machine), "xy");
    EXPECT_TRUE(host.peek_keystroke().has_value());
    try {
        edit_line(machine);
        ADD_FAILURE() << "no error at the end of the input";
    } catch (RunTimeError const& error) {
        EXPECT_EQ(error.code(), error_code::input_past_end);
    }
}

TEST_F(LineEditor, RedirectedInputByte3Breaks)
{
    console.set_redirection(true, false);
    host.set_standard_input("ab\x03");
    try {
        edit_line(machine);
        ADD_FAILURE() << "no break";
    } catch (RunTimeError const& error) {
        EXPECT_EQ(error.code(), error_code::break_report);
    }
}

TEST_F(LineEditor, RedirectedOutputReceivesTheAcceptedLineOnly)
{
    console.set_redirection(true, true);
    // The output gets the finished text, with no trace of the b or of the backspace that erased
    // it; byte 0x1D adds nothing to the line.
    host.set_standard_input("ab\bcd\x1d\r");
    EXPECT_EQ(edit_line(machine), "acd");
    EXPECT_EQ(host.standard_output, "acd");
}

}
}
