// The main menu of the built program: its page, the prompt and typing, the
// choices that draw it again or end the program, and a rejected choice.
#include "e2e_support.h"

namespace zembriol::testing {
namespace {

std::vector<PlacedText> const menu_texts = {
    { 14, 14, 20, "(" },
    { 12, 14, 21, "1" },
    { 14, 14, 22, ") COMPUTE A MATERIAL'S TENSILE STRENGTH" },
    { 14, 16, 20, "(" },
    { 12, 16, 21, "2" },
    { 14, 16, 22, ") DETERMINE THE PERCENT OF ELONGATION" },
    { 14, 18, 20, "(" },
    { 12, 18, 21, "3" },
    { 14, 18, 22, ") DETERMINE THE PERCENT OF REDUCTION" },
    { 14, 20, 20, "(4) E" },
    { 12, 20, 25, "X" },
    { 14, 20, 26, "IT THE ZEMBRIOL" },
    { 15, 5, 30, "* * *" },
    { 10, 5, 38, "M A I N" },
    { 15, 5, 48, "* * *" },
    { 15, 7, 33, "* *" },
    { 10, 7, 38, "M E N U" },
    { 15, 7, 47, "* *" },
    { 15, 22, 25, "ENTER YOUR CHOICE : " },
};

ReferencePage menu_reference()
{
    ReferencePage page;
    page.box(1, 1, 635, 460, 13);
    return page;
}

void expect_menu(ScriptRun const& run, std::string const& name)
{
    auto const picture = run.text(name);
    for (auto const& text : menu_texts)
        EXPECT_TRUE(shows_text(picture, text.row, text.column, text.text, text.color)) << name;
    // The typing and the cursor lie beyond the prompt, in cells of their own.
    auto texts = menu_texts;
    texts.push_back({ 15, 22, 45, "      " });
    EXPECT_TRUE(matches_outside_texts(run.page(name), menu_reference(), texts)) << name;
}

TEST(MenuTest, ShowsItsTextsFrameAndPromptWithTheTypingFromColumn45)
{
    auto const run = run_script("key Space\nsnap menu\ntype 12\nsnap typed\nkey Enter\nsnap again\n");
    ASSERT_TRUE(ended_normally(run.result));
    expect_menu(run, "menu");
    auto const menu = run.text("menu");
    EXPECT_TRUE(shows_text(menu, 22, 45, "\u2588", 15));  // the cursor, right after the prompt
    EXPECT_EQ(menu.cursor_row, 22);
    EXPECT_EQ(menu.cursor_column, 45);

    auto const typed = run.text("typed");
    EXPECT_TRUE(shows_text(typed, 22, 45, "12\u2588", 15));
    EXPECT_EQ(typed.cursor_column, 47);

    // 12 matches no choice: the menu comes again, from a cleared page.
    expect_menu(run, "again");
    EXPECT_EQ(run.text("again").text(22, 45, 3), "\u2588  ");
}

TEST(MenuTest, ChoicesMatchingNothingDrawTheMenuAgain)
{
    for (char const* choice : { "4", "0", "11" }) {
        SCOPED_TRACE(choice);
        auto const run = run_script(std::string("key Space\ntype ") + choice + "\nkey Enter\nsnap again\n");
        ASSERT_TRUE(ended_normally(run.result));
        ASSERT_TRUE(run.has_picture("again")) << "the program ended instead of drawing the menu again";
        expect_menu(run, "again");
        EXPECT_EQ(run.text("again").text(22, 45, 3), "\u2588  ");
    }
}

TEST(MenuTest, AnEmptyChoiceEndsTheProgramAtOnceWithoutTheFarewell)
{
    auto const run = run_script("key Space\nkey Enter\nsnap never\n");
    ASSERT_TRUE(ended_normally(run.result));
    EXPECT_FALSE(run.has_picture("never"));
    auto const final_picture = run.text("final");
    EXPECT_NE(final_picture.row(14).find("(1) COMPUTE"), std::string::npos);
    EXPECT_EQ(final_picture.row(12).find("THANK YOU"), std::string::npos);
}

TEST(MenuTest, AKeyWaitingAfterACalculatorEndsTheProgramOnlyWhenItEqualsTheChoice)
{
    // Both keys arrive together at the key wait of the elongation page: the
    // first ends that wait, the second is left for the menu's end test.
    struct Case {
        char const* keys;
        bool ends;
    };
    for (auto const& [keys, ends] : { Case { "22", true }, Case { "23", false } }) {
        SCOPED_TRACE(keys);
        auto const run = run_script(std::string("key Space\ntype 2\nkey Enter\ntype 2\nkey Enter\ntype 3\nkey Enter\n")
            + "type " + keys + "\nsnap menu\n");
        ASSERT_TRUE(ended_normally(run.result));
        EXPECT_EQ(run.has_picture("menu"), !ends);
        if (!ends) {
            expect_menu(run, "menu");
            EXPECT_EQ(run.text("menu").text(22, 45, 2), "\u2588 ") << "the waiting key reached the next entry";
        }
    }
}

TEST(MenuTest, ARejectedChoiceAsksAgainBelowRedoFromStart)
{
    auto const run = run_script("key Space\ntype 1,2\nkey Enter\nsnap redo\n");
    ASSERT_TRUE(ended_normally(run.result));
    auto const redo = run.text("redo");
    EXPECT_TRUE(shows_text(redo, 22, 25, "ENTER YOUR CHOICE : 1,2", 15));
    EXPECT_EQ(redo.inside(23), "");
    EXPECT_TRUE(shows_text(redo, 24, 1, "Redo from start ", 15));
    EXPECT_TRUE(shows_text(redo, 25, 1, "ENTER YOUR CHOICE : \u2588", 15));
    EXPECT_EQ(redo.cursor_row, 25);
    EXPECT_EQ(redo.cursor_column, 21);
}

}
}
