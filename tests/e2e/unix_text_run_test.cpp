// ZEMBRIOL_TEXT=unix: the scripted session of the README driven by a
// here-document, its transcript byte for byte, and input the code page
// cannot hold.
#include "e2e_support.h"

#include "app/credits.h"

namespace zembriol::testing {
namespace {

// Each text of a screen as a line of Unix text.
std::string lines(std::initializer_list<std::string_view> texts)
{
    std::string stream;
    for (auto text : texts)
        stream.append(text).append("\n");
    return stream;
}

BinaryResult run_unix_text(std::string const& input) { return run_redirected(input, { { "ZEMBRIOL_TEXT", "unix" } }); }

TEST(UnixTextRun, TheReadmeSessionFromAHereDocument)
{
    // What `zembriol <<EOF` sends for the README's session: LF line ends.
    auto const result = run_unix_text(" 1\n60000\n2\n  X\n");
    EXPECT_TRUE(ended_normally(result));

    auto const menu = lines({ "( ) COMPUTE A MATERIAL'S TENSILE STRENGTH", "1",
                          "( ) DETERMINE THE PERCENT OF ELONGATION", "2", "( ) DETERMINE THE PERCENT OF REDUCTION", "3",
                          "(4) E IT THE ZEMBRIOL", "X", "M A I N", "M E N U", "* * *", "* * *", "* *", "* *" })
        + "ENTER YOUR CHOICE : ";
    std::string const expected
        = lines({ "T H E", "Z E M B R I O L", "V E R S I O N  1.1 ", "PROGRAMMED BY:", credits::name, credits::street,
              credits::town, credits::telephone, "PRESS ANY KEY TO CONTINUE" })
        + menu + "1\n"
        + lines({ "T E N S I L E    S T R E N G T H    C A L C", "Enter the PSI when Tensile Specimen broke: ",
            "? 60000", "Enter the Total Surface Area of Specimen:", "? 2",
            "The Tensile Strength of your material is: ", " 30,000", "lb / in\u00B2", "PRESS ANY KEY TO CONTINUE" })
        + menu + "X\n"
        + lines({ "THANK YOU FOR USING THE ZEMBRIOL", "YOUR COMMENTS WILL BE APPRECIATED !", credits::name,
            credits::street_short, credits::town_short, credits::mail_handle, credits::telephone,
            "PRESS ANY KEY TO CONTINUE" });
    EXPECT_EQ(result.standard_output, expected);
}

TEST(UnixTextRun, CrLfLinesDriveTheSameSession)
{
    auto const lf = run_unix_text(" 1\n60000\n2\n  X\n");
    auto const crlf = run_unix_text(" 1\r\n60000\r\n2\r\n  X\r\n");
    EXPECT_TRUE(ended_normally(crlf));
    EXPECT_EQ(crlf.standard_output, lf.standard_output);
}

TEST(UnixTextRun, ACharacterTheCodePageLacksEndsTheRunWithAMessage)
{
    auto const result = run_unix_text(" 1\n6\u20AC\n2\n  X\n");
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_status, 65);
    EXPECT_NE(result.standard_error.find("U+20AC"), std::string::npos) << result.standard_error;
    EXPECT_NE(result.standard_error.find("line 2"), std::string::npos) << result.standard_error;
    // What came before the character was shown and written; nothing after it.
    EXPECT_TRUE(result.standard_output.ends_with("? ")) << result.standard_output;
}

}
}
