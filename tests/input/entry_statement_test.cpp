/*
 * Runs the statement that prompts for a line, splits it into fields and stores them in typed
 * targets. Each test prepares its whole dialogue first, refused lines included, then makes the
 * call, which returns when a line fits or throws on a break. The rows checked follow from one
 * rule: after a refused line come a blank row, an error text if there is one, "Redo from start"
 * and the prompt again.
 */
#include <string>

#include "entry_fixture.h"
#include "ground/run_time_error.h"
#include "input/entry_statement.h"

namespace zembriol::testing {
namespace {

using EntryStatement = EntryTest;

constexpr std::string_view menu_prompt = "ENTER YOUR CHOICE : ";

TEST_F(EntryStatement, MenuPromptAndARefusedLine)
{
    std::string choice = "unchanged";
    EntryTarget const targets[] = { &choice };
    console.screen().locate(22, 25);
    // Two fields for one target, so the line is refused. The next answer is accepted, and its
    // outer blanks are dropped: " 1 " is stored as "1".
    type("1,2");
    press(keys::enter);
    type(" 1 ");
    press(keys::enter);
    entry_statement(machine, menu_prompt, { .no_question_mark = true }, targets);

    EXPECT_EQ(choice, "1");
    EXPECT_EQ(text_at(22, 25, 24), "ENTER YOUR CHOICE : 1,2 ");
    EXPECT_EQ(text_at(23, 1, 80), std::string(80, ' '));
    EXPECT_EQ(text_at(24, 1, 16), "Redo from start ");
    EXPECT_EQ(text_at(25, 1, 24), "ENTER YOUR CHOICE :  1  ");
    EXPECT_EQ(cursor(), (TextCell { 26, 1 }));
}

TEST_F(EntryStatement, CalculatorPromptWithRedoAndErrorRows)
{
    Single value = 7;
    EntryTarget const targets[] = { &value };
    console.screen().locate(10, 30);
    type("12abc");
    press(keys::enter);
    // Beyond the range of a Single, which ends near 3.4E38, so this line gets an Overflow row that
    // the malformed number above does not.
    type("1E39");
    press(keys::enter);
    type("2.5");
    press(keys::enter);
    entry_statement(machine, "", {}, targets);

    EXPECT_EQ(value, 2.5f);
    EXPECT_EQ(text_at(10, 30, 8), "? 12abc ");
    EXPECT_EQ(text_at(11, 1, 80), std::string(80, ' '));
    EXPECT_EQ(text_at(12, 1, 16), "Redo from start ");
    EXPECT_EQ(text_at(13, 1, 7), "? 1E39 ");
    EXPECT_EQ(text_at(14, 1, 80), std::string(80, ' '));
    EXPECT_EQ(text_at(15, 1, 9), "Overflow ");
    EXPECT_EQ(text_at(16, 1, 16), "Redo from start ");
    EXPECT_EQ(text_at(17, 1, 6), "? 2.5 ");
}

TEST_F(EntryStatement, TypeMismatchIsAnsweredInsideTheStatement)
{
    Single value = 7;
    EntryTarget const targets[] = { &value };
    console.screen().locate(3, 1);
    // An exponent together with the % sign is a type mismatch, while 3% is accepted as 3.
    type("1E2%");
    press(keys::enter);
    type("3%");
    press(keys::enter);
    entry_statement(machine, "", {}, targets);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(text_at(5, 1, 14), "Type mismatch ");
    EXPECT_EQ(text_at(6, 1, 15), "Redo from start");
}

TEST_F(EntryStatement, AnEmptyLineGivesZeroOrTheEmptyText)
{
    Single value = 7;
    std::string text = "old";
    EntryTarget const number_target[] = { &value };
    EntryTarget const text_target[] = { &text };
    // The keys of both statements are queued at once; the first call stops at its own Enter and
    // leaves the blanks for the second.
    press(keys::enter);
    type("   ");
    press(keys::enter);
    entry_statement(machine, "", {}, number_target);
    entry_statement(machine, "", {}, text_target);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(text, "");
    EXPECT_EQ(cursor(), (TextCell { 3, 1 }));  // no redo rows
}

TEST_F(EntryStatement, FailedLinesAssignNothing)
{
    std::string name = "old";
    Single value = 7;
    EntryTarget const targets[] = { &name, &value };
    // "abc" would fit the text target, but the number fails, and no target may change until the
    // whole line is good.
    type("abc,1E39");
    press(keys::enter);
    type("abc");  // too few fields
    press(keys::enter);
    type("abc,5,6");  // too many
    press(keys::enter);
    press(keys::ctrl_c);
    EXPECT_THROW(entry_statement(machine, "", {}, targets), RunTimeError);
    EXPECT_EQ(name, "old");
    EXPECT_EQ(value, 7.0f);
    EXPECT_EQ(text_at(3, 1, 9), "Overflow ");
    EXPECT_EQ(text_at(4, 1, 15), "Redo from start");
    EXPECT_EQ(text_at(5, 1, 6), "? abc ");
    EXPECT_EQ(text_at(7, 1, 15), "Redo from start");
    EXPECT_EQ(text_at(10, 1, 15), "Redo from start");
    EXPECT_EQ(text_at(11, 1, 3), "?  ");
}

TEST_F(EntryStatement, SeveralTargetsTakeTheFieldsInOrder)
{
    std::string name = "old";
    Single value = 7;
    EntryTarget const targets[] = { &name, &value };
    // The quotes keep the comma inside the first field, and the blanks around the separating comma
    // belong to neither field.
    type("\"x, y\" , 5");
    press(keys::enter);
    entry_statement(machine, "", {}, targets);
    EXPECT_EQ(name, "x, y");
    EXPECT_EQ(value, 5.0f);
}

TEST_F(EntryStatement, NoLineEndLeavesTheCursorAfterTheLine)
{
    std::string text;
    EntryTarget const targets[] = { &text };
    console.screen().locate(4, 10);
    type("ab");
    press(keys::enter);
    entry_statement(machine, "> ", { .no_question_mark = true, .no_line_end = true }, targets);
    EXPECT_EQ(text, "ab");
    // From column 10, two characters of prompt and two of text end at column 14, on the same row.
    EXPECT_EQ(cursor(), (TextCell { 4, 14 }));
}

TEST_F(EntryStatement, RedirectedOutputGetsTheLineEndAndTheScreenItsOwn)
{
    console.set_redirection(false, true);
    Single value = 0;
    EntryTarget const targets[] = { &value };
    console.screen().locate(5, 1);
    type("42");
    press(keys::enter);
    entry_statement(machine, "", {}, targets);
    EXPECT_EQ(value, 42.0f);
    EXPECT_EQ(host.standard_output, "? 42\r\n");
    // The prompt went to the redirected output, so the row holds just the typed digits.
    EXPECT_EQ(text_at(5, 1, 3), "42 ");
    EXPECT_EQ(cursor(), (TextCell { 6, 1 }));
}

TEST_F(EntryStatement, BothRedirectedEndTheLineOnce)
{
    console.set_redirection(true, true);
    host.set_standard_input("x\r5\r");
    Single value = 0;
    EntryTarget const targets[] = { &value };
    entry_statement(machine, "", {}, targets);
    EXPECT_EQ(value, 5.0f);
    // One line end follows x: the screen's own is not sent as well. The next one is the blank row
    // before the message.
    EXPECT_EQ(host.standard_output, "? x\r\n\r\nRedo from start\r\n? 5\r\n");
}

TEST_F(EntryStatement, ABreakLeavesTheStatement)
{
    Single value = 7;
    EntryTarget const targets[] = { &value };
    type("12");
    press(keys::ctrl_c);
    EXPECT_THROW(entry_statement(machine, "", {}, targets), RunTimeError);
    EXPECT_EQ(value, 7.0f);
}

}
}
