// The three calculator pages of the built program: layout, results through
// their pictures, the tensile pause, and a rejected measurement.
#include "e2e_support.h"

namespace zembriol::testing {
namespace {

// Types CHOICE at the menu and the two values, then lets the tensile pause
// run out before NAME is taken.
std::string calculator_script(
    std::string const& choice, std::string const& first, std::string const& second, std::string const& name)
{
    return "key Space\ntype " + choice + "\nkey Enter\ntype " + first + "\nkey Enter\ntype " + second
        + "\nkey Enter\nwait 1100\nsnap " + name + "\n";
}

struct CalculatorPage {
    char const* choice;
    int frame_origin;  // the frame's top left corner, on both axes
    std::vector<PlacedText> texts;
};

std::vector<CalculatorPage> const calculator_pages = {
    { "1", 1,
        {
            { 12, 5, 20, "T E N S I L E    S T R E N G T H    C A L C" },
            { 11, 10, 17, "Enter the PSI when Tensile Specimen broke: " },
            { 15, 10, 62, "? 60000" },
            { 11, 14, 20, "Enter the Total Surface Area of Specimen:" },
            { 15, 14, 61, "? 2" },
            { 10, 20, 13, "The Tensile Strength of your material is: " },
            { 12, 20, 55, " 30,000 " },
            { 10, 20, 63, "lb / in²" },
            { 13, 25, 30, "PRESS ANY KEY TO CONTINUE" },
        } },
    { "2", 0,
        {
            { 12, 5, 15, " P E R C E N T   O F   E L O N G A T I O N   C A L C" },
            { 11, 10, 20, "Enter the Original Length of Specimen: " },
            { 15, 10, 60, "? 60000" },
            { 11, 14, 21, "Enter the Final Length of Specimen: " },
            { 15, 14, 58, "? 2" },
            { 10, 20, 22, "The Percent of Elongation is: " },
            { 12, 20, 53, "%-99.997" },
            { 10, 20, 61, "%" },
            { 15, 25, 30, "PRESS ANY KEY TO CONTINUE" },
        } },
    { "3", 1,
        {
            { 12, 5, 17, "P E R C E N T   O F   R E D U C T I O N   C A L C" },
            { 11, 10, 17, "Enter the Original Area of Specimen: " },
            { 15, 10, 57, "? 60000" },
            { 11, 10, 65, "IN²" },
            { 11, 14, 19, "Enter the Final Area of Specimen: " },
            { 15, 14, 56, "? 2" },
            { 11, 14, 63, "IN²" },
            { 10, 20, 22, "The Percent of Reduction is: " },
            { 12, 20, 53, "99.997  " },
            { 10, 20, 61, "%" },
            { 15, 25, 30, "PRESS ANY KEY TO CONTINUE" },
        } },
};

TEST(CalculatorTest, EachPageShowsItsTextsAndFrame)
{
    for (auto const& page : calculator_pages) {
        SCOPED_TRACE(page.choice);
        auto const run = run_script(calculator_script(page.choice, "60000", "2", "result") + "key Space\n");
        ASSERT_TRUE(ended_normally(run.result));
        auto const picture = run.text("result");
        for (auto const& text : page.texts)
            EXPECT_TRUE(shows_text(picture, text.row, text.column, text.text, text.color));
        ReferencePage frame;
        frame.box(page.frame_origin, page.frame_origin, 635, 460, 13);
        EXPECT_TRUE(matches_outside_texts(run.page("result"), frame, page.texts));
        // Nothing else is written: the rows between the items are empty.
        for (int row : { 2, 9, 11, 13, 15, 19, 21, 24, 26 })
            EXPECT_EQ(picture.inside(row), "") << "row " << row;
    }
}

TEST(CalculatorTest, ResultsStandInTheirPicturesBeforeTheUnit)
{
    struct Case {
        char const* choice;
        char const* first;
        char const* second;
        int column;  // where the result starts
        char const* result;  // what is left of it before the unit
        int unit_column;
        char const* unit;
    };
    // clang-format off
    Case const cases[] = {
        { "1", "60000", "2", 54, "  30,000 ", 63, "lb / in²" },  // column 55 blank
        { "2", "2", "2.5", 52, " 25.000  ", 61, "%" },
        { "3", "2", "1", 52, " 50.000  ", 61, "%" },
        { "3", "2", "2.1", 52, " -5.000  ", 61, "%" },           // a larger final area
        { "3", "4", "4", 52, "  0.000  ", 61, "%" },
        { "2", "1", "2", 52, " %100.000", 61, "%" },             // the overflow mark from column 53
        { "2", "1", "11", 52, " %1000.00", 61, "%" },            // its last digit under the unit
        { "3", "1", "2", 52, " %-100.00", 61, "%" },
        { "1", "123456789", "1", 54, " %123,456", 63, "lb / in²" },  // runs into the unit
        { "1", "1E-30", "1E20", 54, "       0 ", 63, "lb / in²" },  // stored as zero
    };
    // clang-format on
    for (auto const& c : cases) {
        SCOPED_TRACE(std::string(c.choice) + ": " + c.first + ", " + c.second);
        auto const run = run_script(calculator_script(c.choice, c.first, c.second, "result") + "key Space\n");
        ASSERT_TRUE(ended_normally(run.result));
        auto const picture = run.text("result");
        EXPECT_TRUE(shows_text(picture, 20, c.column, c.result, 12));
        EXPECT_TRUE(shows_text(picture, 20, c.unit_column, c.unit, 10));
        EXPECT_EQ(picture.text(20, c.unit_column + static_cast<int>(utf8_length(c.unit)), 3), "   ");
    }
}

TEST(CalculatorTest, TensileResultWaitsForThePauseUnlessAKeyEndsIt)
{
    std::string const values = "key Space\ntype 1\nkey Enter\ntype 60000\nkey Enter\ntype 2\nkey Enter\n";

    auto const paused = run_script(values + "wait 500\nsnap half\nwait 600\nsnap later\n");
    ASSERT_TRUE(ended_normally(paused.result));
    EXPECT_EQ(paused.text("half").inside(20), "") << "the result came before the pause was over";
    EXPECT_TRUE(shows_text(paused.text("later"), 20, 55, " 30,000", 12));

    // A key during the pause ends it and stays queued: the key wait takes it
    // and the menu is back long before the second would be over.
    auto const typed_ahead = run_script(values + "key Space\nwait 500\nsnap half\n");
    ASSERT_TRUE(ended_normally(typed_ahead.result));
    auto const half = typed_ahead.text("half");
    EXPECT_NE(half.row(14).find("(1) COMPUTE"), std::string::npos) << half.row(14);
    EXPECT_TRUE(shows_text(half, 22, 25, "ENTER YOUR CHOICE : \u2588", 15));
}

TEST(CalculatorTest, ARejectedMeasurementIsAskedForAgainBelowRedoFromStart)
{
    auto const run = run_script(
        "key Space\ntype 1\nkey Enter\ntype 12abc\nkey Enter\nsnap redo\ntype 60000\nkey Enter\ntype 2\nkey Enter\n"
        "wait 1100\nsnap result\n");
    ASSERT_TRUE(ended_normally(run.result));
    auto const redo = run.text("redo");
    EXPECT_TRUE(shows_text(redo, 10, 62, "? 12abc", 15));
    EXPECT_EQ(redo.inside(11), "");
    EXPECT_TRUE(shows_text(redo, 12, 1, "Redo from start", 15));
    EXPECT_TRUE(shows_text(redo, 13, 1, "? \u2588", 15));
    EXPECT_EQ(redo.cursor_row, 13);
    EXPECT_EQ(redo.cursor_column, 3);
    // The value typed after the redo is the one computed with.
    EXPECT_TRUE(shows_text(run.text("result"), 20, 55, " 30,000", 12));
}

}
}
