/*
 * Follows characters to the three places they can go: the page, standard output and the printer.
 * With output redirected, program text bypasses the page and a separate column counter decides
 * when print_line must end the line first. Echoed input goes to the page and reaches the other two
 * only with screen_and_output. FakeHost records what arrives, so the tests compare its strings,
 * bytes and counts with the page.
 */
#include "console_fixture.h"

namespace zembriol::testing {
namespace {

class RedirectedConsoleTest : public ConsoleTest {
protected:
    RedirectedConsoleTest() { console.set_redirection(false, true); }
};

// A lone line feed and a lone carriage return inside a text each come out as the pair. The last
// two calls add one line end each, the first closing the line of "c".
TEST_F(RedirectedConsoleTest, TextGoesToStandardOutputWithLineEndsAsCrLf)
{
    console.screen().locate(5, 5);
    console.print_line("ONE");
    console.write_text("a\nb\rc");
    console.write_char(10);
    console.end_line();
    EXPECT_EQ(host.standard_output, "ONE\r\na\r\nb\r\nc\r\n\r\n");
    EXPECT_TRUE(rows_blank(1, 30)) << "nothing is drawn";
    EXPECT_EQ(cursor(), (TextCell { 5, 5 })) << "the page cursor stays";
}

TEST_F(RedirectedConsoleTest, WholeTextsReachTheHostInOneWrite)
{
    int before = host.writes;
    console.write_text("PERCENT OF ELONGATION");
    EXPECT_EQ(host.writes, before + 1);
}

TEST_F(RedirectedConsoleTest, EnsureFitsFollowsTheOutputColumnCounter)
{
    console.write_text(std::string(60, 'x'));
    // Only a line end resets the counter, so these 30 characters are measured against what the 60
    // before them left.
    console.print_line(std::string(30, 'y'));  // 59 used, 30 > 21: a line end first
    EXPECT_EQ(host.standard_output, std::string(60, 'x') + "\r\n" + std::string(30, 'y') + "\r\n");

    // Empties the record but not the counter, which the line end of print_line has already reset.
    // Then 50 + 30 = 80 just fits.
    host.standard_output.clear();
    console.write_text(std::string(50, 'x'));
    console.print_line(std::string(30, 'y'));  // exactly fits
    EXPECT_EQ(host.standard_output, std::string(50, 'x') + std::string(30, 'y') + "\r\n");
}

TEST_F(RedirectedConsoleTest, ControlCodesResetOrKeepTheCounter)
{
    struct Case {
        std::string before;
        // The bell case shows the limit: 50 + 1 + 30 = 81 is one too many, while 50 + 30 would
        // fit. After the tab to column 49, 48 + 30 = 78 fits.
        bool ends_line;  // whether a 30-character print_line then needs a line end first
    };
    std::string const long_run(70, 'x');
    // clang-format off
    Case const cases[] = {
        { long_run, true },
        { long_run + "\x0b", false },
        { long_run + "\x0c", false },
        { long_run + "\r", false },
        { std::string(50, 'x') + "\x07", true },  // the bell counts as a column: 52
        { std::string(48, 'x') + "\t", true },    // tab to the next stop: column 57
        { std::string(41, 'x') + "\t", false },   // column 49
    };
    // clang-format on
    for (auto const& c : cases) {
        // Starts each case from an empty line.
        console.end_line();
        host.standard_output.clear();
        console.write_text(c.before);
        // Marks where the text under test ends, so the line end sent for a trailing "\r" is not
        // taken for one that print_line put first.
        std::size_t sent = host.standard_output.size();
        console.print_line(std::string(30, 'y'));
        EXPECT_EQ(host.standard_output.compare(sent, 2, "\r\n") == 0, c.ends_line) << c.before.size();
    }
}

TEST_F(RedirectedConsoleTest, EchoOfTypedInputStaysOnTheScreen)
{
    console.screen().locate(3, 1);
    console.write_echo('4', EchoTarget::screen_only);
    console.write_echo('2', EchoTarget::screen_only);
    EXPECT_EQ(row_text(3, 1, 2), "42");
    EXPECT_EQ(host.standard_output, "");

    // Goes back over the same two cells. This time the echo is copied to standard output as well.
    console.screen().move_cursor(3, 1);
    console.write_echo('4', EchoTarget::screen_and_output);
    console.write_echo('2', EchoTarget::screen_and_output);
    EXPECT_EQ(host.standard_output, "42");
    // With the two echoed digits the line would need 2 + 79 = 81 columns. Had they not been
    // counted, 79 would fit and no line end would come first.
    console.print_line(std::string(79, 'z'));  // the counter saw the echo
    EXPECT_EQ(host.standard_output.substr(2, 2), "\r\n");

    console.screen().locate(10, 5);
    console.screen().end_line();
    EXPECT_EQ(cursor(), (TextCell { 11, 1 })) << "the page line end";
}

// Codes 7 and 10 fill columns 79 and 80 of row 29. Code 13 then wraps, which scrolls them up to
// row 28 and puts the rest at the start of row 29.
TEST_F(ConsoleTest, EchoDrawsControlCodesAsSymbolsAndWraps)
{
    console.screen().locate(29, 79);
    for (std::uint8_t code : { 7, 10, 13, 12 })
        console.write_echo(code, EchoTarget::screen_only);
    EXPECT_EQ(host.bells, 0);
    EXPECT_EQ(row_text(28, 79, 2), "\x07\n");
    EXPECT_EQ(row_text(29, 1, 2), "\r\x0c");
    EXPECT_EQ(cursor(), (TextCell { 29, 3 }));
}

TEST_F(ConsoleTest, PrinterEchoCopiesEveryCharacterAndLineEnd)
{
    host.set_printer(true);
    console.output().set_printer_echo(true);
    console.screen().locate(4, 1);
    console.print_line("AB");
    console.write_char(13);
    console.write_char(10);
    console.write_char(9);
    console.write_echo('q', EchoTarget::screen_only);
    console.write_echo('r', EchoTarget::screen_and_output);
    // The tab arrives as code 9, not as the blanks it makes on the page. The 'q' is absent because
    // its echo was for the screen only.
    std::vector<std::uint8_t> const expected { 'A', 'B', 13, 10, 13, 10, 10, 9, 'r' };
    EXPECT_EQ(host.printed, expected);
    EXPECT_EQ(row_text(4, 1, 2), "AB") << "the page gets the text as well";
}

TEST_F(ConsoleTest, RefusedPrinterByteIsADeviceError)
{
    host.set_printer(false);
    console.output().set_printer_echo(true);
    console.screen().locate(4, 1);
    EXPECT_EQ(error_code_of([&] { console.write_char('A'); }), 57);
    EXPECT_EQ(row_text(4, 1, 1), "A") << "the screen was written before the echo";
    EXPECT_EQ(error_code_of([&] { console.write_echo('B', EchoTarget::screen_and_output); }), 57);
    // A screen-only echo sends nothing to the printer, so the refusal cannot reach it.
    EXPECT_EQ(error_code_of([&] { console.write_echo('C', EchoTarget::screen_only); }), 0);
}

}
}
