// Whole sessions of the built program with standard input and output both
// redirected: the text stream it writes, and its end at the end of the input.
#include "e2e_support.h"

#include <regex>

#include "app/credits.h"

namespace zembriol::testing {
namespace {

// Each text of a screen goes out as its bytes and a CR LF line end.
std::string lines(std::initializer_list<std::string_view> texts)
{
    std::string stream;
    for (auto text : texts)
        stream.append(text).append("\r\n");
    return stream;
}

std::string const title = lines({ "T H E", "Z E M B R I O L", "V E R S I O N  1.1 ", "PROGRAMMED BY:", credits::name,
    credits::street, credits::town, credits::telephone, "PRESS ANY KEY TO CONTINUE" });

std::string const menu = lines({ "( ) COMPUTE A MATERIAL'S TENSILE STRENGTH", "1",
                             "( ) DETERMINE THE PERCENT OF ELONGATION", "2", "( ) DETERMINE THE PERCENT OF REDUCTION",
                             "3", "(4) E IT THE ZEMBRIOL", "X", "M A I N", "M E N U", "* * *", "* * *", "* *", "* *" })
    + "ENTER YOUR CHOICE : ";

// OUTPUT is TEXTS followed by the one report line of MESSAGE, and nothing else.
::testing::AssertionResult writes_then_reports(
    std::string const& output, std::string const& texts, std::string const& message)
{
    if (!output.starts_with(texts))
        return ::testing::AssertionFailure() << "the stream does not begin with the expected texts:\n" << output;
    auto const report = output.substr(texts.size());
    std::regex const layout("\r\n" + message + " in module KLOW     at address [0-9A-F]{4}:[0-9A-F]{4}\r\n");
    if (!std::regex_match(report, layout))
        return ::testing::AssertionFailure() << "after the texts: \"" << report << "\"";
    return ::testing::AssertionSuccess();
}

TEST(RedirectedRunTest, ASessionWritesEveryTextTypedLineAndResult)
{
    // Byte 13 ends a typed line. After each calculator one byte ends its key
    // wait and one more is read by the menu's end test (a blank, which is no
    // choice). The input then runs out at the farewell's key wait.
    auto const result = run_redirected(" 1\r60000\r2\r  2\r2\r2.5\r  3\r2\r1\r  x\r");
    EXPECT_TRUE(ended_normally(result));

    std::string const expected = title + menu + "1\r\n"
        + lines({ "T E N S I L E    S T R E N G T H    C A L C", "Enter the PSI when Tensile Specimen broke: ",
            "? 60000", "Enter the Total Surface Area of Specimen:", "? 2",
            "The Tensile Strength of your material is: ", " 30,000", "lb / in\xFD", "PRESS ANY KEY TO CONTINUE" })
        + menu + "2\r\n"
        + lines({ " P E R C E N T   O F   E L O N G A T I O N   C A L C",
            "Enter the Original Length of Specimen: ", "? 2", "Enter the Final Length of Specimen: ", "? 2.5",
            "The Percent of Elongation is: ", "25.000", "%", "PRESS ANY KEY TO CONTINUE" })
        + menu + "3\r\n"
        + lines({ "P E R C E N T   O F   R E D U C T I O N   C A L C",
            "Enter the Original Area of Specimen: ", "IN\xFD", "? 2", "Enter the Final Area of Specimen: ", "IN\xFD",
            "? 1", "The Percent of Reduction is: ", "50.000", "%", "PRESS ANY KEY TO CONTINUE" })
        + menu + "x\r\n"
        + lines({ "THANK YOU FOR USING THE ZEMBRIOL", "YOUR COMMENTS WILL BE APPRECIATED !", credits::name,
            credits::street_short, credits::town_short, credits::mail_handle, credits::telephone,
            "PRESS ANY KEY TO CONTINUE" });
    EXPECT_EQ(result.standard_output, expected);
}

TEST(RedirectedRunTest, TheEndTestTakesAByteAndEndsTheProgramWhenItIsTheChoice)
{
    auto const result = run_redirected(" 2\r2\r2.5\r 2menu never drawn again\r");
    EXPECT_TRUE(ended_normally(result));
    EXPECT_TRUE(result.standard_output.ends_with("PRESS ANY KEY TO CONTINUE\r\n")) << result.standard_output;
}

TEST(RedirectedRunTest, ARejectedLineIsAnsweredInTheStream)
{
    // The input then runs out while the next line is typed, which is reported.
    auto const result = run_redirected(" 1,2\r");
    EXPECT_TRUE(ended_with(result, 1));
    EXPECT_TRUE(writes_then_reports(result.standard_output,
        title + menu + "1,2\r\n\r\nRedo from start\r\nENTER YOUR CHOICE : ", "Input past end of file"));
}

TEST(RedirectedRunTest, AZeroDivisorWritesTheReportLineWithoutTheClosingPrompt)
{
    auto const result = run_redirected(" 1\r5\r0\r");
    EXPECT_TRUE(ended_with(result, 1));
    EXPECT_TRUE(writes_then_reports(result.standard_output,
        title + menu + "1\r\n"
            + lines({ "T E N S I L E    S T R E N G T H    C A L C", "Enter the PSI when Tensile Specimen broke: ",
                "? 5", "Enter the Total Surface Area of Specimen:", "? 0" }),
        "Division by zero"));
}

TEST(RedirectedRunTest, AnEmptyInputEndsTheRunAtTheTitle)
{
    auto const result = run_redirected("");
    EXPECT_TRUE(ended_normally(result));
    EXPECT_EQ(result.standard_output, title);
}

TEST(RedirectedRunTest, ANonEmptyNo87IsEchoedBeforeTheTitle)
{
    BinaryRun run;
    run.environment["NO87"] = "  hello";
    run.input = BinaryRun::Handle::pipe;
    run.output = BinaryRun::Handle::pipe;
    auto const result = run_binary(run);
    EXPECT_TRUE(ended_normally(result));
    EXPECT_EQ(result.standard_output, "hello\r\n" + title);
}

}
}
