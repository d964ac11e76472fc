// The title and farewell screens of the built program, text by text and
// pixel by pixel against pages drawn here from the documented coordinates.
#include "e2e_support.h"

#include "app/credits.h"

namespace zembriol::testing {
namespace {

// Each entry is colour, row, column and text: the last one has colour 15 at row 28, column 53. The
// list serves twice, as the texts expected and as the places left out of the pixel comparison. The
// telephone line is also taken by its index 7 in a test below, so an entry put in before it
// changes what that test measures.
std::vector<PlacedText> title_texts()
{
    return {
        { 12, 10, 10, "T H E" },
        { 12, 12, 15, "Z E M B R I O L" },
        { 14, 16, 33, "V E R S I O N  1.1 " },
        { 11, 23, 4, "PROGRAMMED BY:" },
        { 11, 24, 23, credits::name },
        { 11, 25, 23, credits::street },
        { 11, 26, 23, credits::town },
        { 11, 28, 23, credits::telephone },
        { 15, 28, 53, "PRESS ANY KEY TO CONTINUE" },
    };
}

std::vector<PlacedText> farewell_texts()
{
    return {
        { 12, 12, 20, "THANK YOU FOR USING THE ZEMBRIOL" },
        { 14, 14, 25, "YOUR COMMENTS WILL BE APPRECIATED !" },
        { 11, 16, 35, credits::name },
        { 11, 17, 35, credits::street_short },
        { 11, 18, 35, credits::town_short },
        { 9, 20, 35, credits::mail_handle },
        { 15, 22, 35, credits::telephone },
        { 10, 25, 30, "PRESS ANY KEY TO CONTINUE" },
    };
}

ReferencePage title_reference()
{
    ReferencePage page;
    page.box(1, 1, 635, 460, 13);
    // Each segment is the x and y of its start, then of its end. Together they close one outline
    // between x 500 and 525 that narrows to 505 and 520 from y 160 to 190.
    draw_reference_emblem(page, 10, 9);
    int const outline[][4]
        = { { 500, 50, 500, 150 }, { 525, 50, 525, 150 }, { 500, 50, 525, 50 }, { 500, 200, 500, 300 },
              { 525, 200, 525, 300 }, { 525, 300, 500, 300 }, { 505, 160, 505, 190 }, { 520, 160, 520, 190 },
              { 505, 160, 500, 150 }, { 520, 160, 525, 150 }, { 505, 190, 500, 200 }, { 520, 190, 525, 200 } };
    for (auto const& segment : outline)
        page.line(segment[0], segment[1], segment[2], segment[3], 4);
    return page;
}

ReferencePage farewell_reference()
{
    ReferencePage page;
    page.box(1, 1, 635, 460, 10);
    draw_reference_emblem(page, 12, 13);
    return page;
}

// Looks only at the listed places; whatever is drawn elsewhere is left to matches_outside_texts.
void expect_texts(TextPicture const& picture, std::vector<PlacedText> const& texts)
{
    for (auto const& text : texts)
        EXPECT_TRUE(shows_text(picture, text.row, text.column, text.text, text.color));
}

TEST(TitleScreenTest, ShowsEveryTextAndExactlyTheDocumentedDrawing)
{
    // The picture is taken before any key is sent, while the title still waits.
    auto const run = run_script("snap title\nkey Space\nkey Enter\n");
    ASSERT_TRUE(ended_normally(run.result));
    auto const picture = run.text("title");
    expect_texts(picture, title_texts());
    auto const page = run.page("title");
    EXPECT_TRUE(matches_outside_texts(page, title_reference(), title_texts()));
    EXPECT_EQ(picture.bells, 0);
    // The default palette in 8 bits; index 6 is brown.
    std::vector<std::uint32_t> const palette = { 0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500,
        0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF };
    EXPECT_EQ(page.palette, palette);
}

// The column of the last character, not the one after it: the key prompt starts at 53 and has 25
// characters, so it ends at 77.
int last_column(PlacedText const& text) { return text.column + static_cast<int>(utf8_length(text.text)) - 1; }

TEST(TitleScreenTest, CreditLinesKeepClearOfTheFrameAndTheKeyPrompt)
{
    auto const title = title_texts();
    for (auto const& text : title)
        EXPECT_LE(last_column(text), 79) << text.text;
    // Row 28 also holds the key prompt from column 53, so the telephone line may reach column 52
    // at most.
    EXPECT_LE(last_column(title[7]), 52) << "the telephone line reaches the key prompt";
    for (auto const& text : farewell_texts())
        EXPECT_LE(last_column(text), 79) << text.text;
}

TEST(TitleScreenTest, ItsKeyIsConsumedWithoutChoosingAnything)
{
    // X at the title only ends the title's wait; the menu then waits for a choice.
    auto const run = run_script("type X\nsnap menu\n");
    ASSERT_TRUE(ended_normally(run.result));
    auto const menu = run.text("menu");
    // The text starts at column 2, so 23 blanks put the prompt at column 25. The block right after
    // it shows an empty entry; an X passed on from the title would stand in its place.
    EXPECT_EQ(menu.inside(22), "                       ENTER YOUR CHOICE : \u2588");
    EXPECT_EQ(run.text("final").row(12).find("THANK YOU"), std::string::npos);
}

TEST(TitleScreenTest, AFunctionKeyEndsItsWaitButAModifierAloneDoesNot)
{
    // The first picture follows both modifiers and must still show the title's prompt; F1 then
    // leads to the menu with nothing entered.
    auto const run = run_script("key LShift\nkey LCtrl\nsnap still\nkey F1\nsnap menu\n");
    ASSERT_TRUE(ended_normally(run.result));
    EXPECT_TRUE(shows_text(run.text("still"), 28, 53, "PRESS ANY KEY TO CONTINUE", 15));
    EXPECT_TRUE(shows_text(run.text("menu"), 22, 25, "ENTER YOUR CHOICE : \u2588", 15));
}

TEST(FarewellScreenTest, EitherExitLetterShowsItAndTheProgramEndsAfterItsKey)
{
    for (char const* letter : { "X", "x" }) {
        SCOPED_TRACE(letter);
        auto const run = run_script(
            std::string("key Space\ntype ") + letter + "\nkey Enter\nsnap farewell\nkey Space\nsnap after\n");
        ASSERT_TRUE(ended_normally(run.result));
        expect_texts(run.text("farewell"), farewell_texts());
        EXPECT_TRUE(matches_outside_texts(run.page("farewell"), farewell_reference(), farewell_texts()));
        // The script asks for this picture after the farewell's key, so finding it would mean that
        // the program was still following its script.
        EXPECT_FALSE(run.has_picture("after")) << "the program went on after the farewell key";
        EXPECT_EQ(run.text("final").row(12), run.text("farewell").row(12));
    }
}

}
}
