// The calculations from the command line, against the pages of the same
// program: for each reading, what the page shows (its result and unit, or
// the message of its run-time error) and what `zembriol tensile|elongation|
// reduction A B` prints, with the statuses of bad values and faults.
#include "e2e_support.h"

#include <sstream>

namespace zembriol::testing {
namespace {

// Runs each reading twice, typed into the pages and given on the command line, and holds the
// second to what the first showed. page_outcome cuts the result and its unit, or the error's
// message, out of the transcript of a redirected session, and one_shot runs the program with
// arguments. The values stay text throughout because their spelling is under test too, blanks and
// exponents included. The last two tests need no page and state the expected output themselves.
struct Reading {
    char const* calculation;
    char const* first;
    char const* second;
    bool si;
};

// Any name other than the first two gives 3, so a misspelt calculation in the table would be typed
// as a reduction.
constexpr char const* menu_key(std::string_view calculation)
{
    return calculation == "tensile" ? "1" : calculation == "elongation" ? "2" : "3";
}

// What the page showed: "RESULT UNIT" as the one-shot form writes it, or
// the message of the error that ended the calculation.
struct PageOutcome {
    std::string line;
    // Set only when an error ended the calculation, and line is then empty.
    std::optional<std::string> error;
};

PageOutcome page_outcome(Reading const& reading)
{
    std::map<std::string, std::string> settings { { "ZEMBRIOL_TEXT", "unix" } };
    if (reading.si)
        settings["ZEMBRIOL_UNITS"] = "si";
    // The first blank answers the opening page, and each line end serves as Enter after the choice
    // and the two values.
    auto const result = run_redirected(
        std::string(" ") + menu_key(reading.calculation) + "\n" + reading.first + "\n" + reading.second + "\n",
        settings);
    std::istringstream transcript(result.standard_output);
    std::string line;
    // Reads on to whichever comes first. An error's line is cut before " in module ", which leaves
    // only the message, such as "Division by zero". The line that announces the result ends the
    // loop, with the result and the unit on the two lines after it.
    while (std::getline(transcript, line)) {
        if (auto const at = line.find(" in module "); at != std::string::npos)
            return { {}, line.substr(0, at) };
        if (line.starts_with("The ") && line.find(" is: ") != std::string::npos)
            break;
    }
    std::string shown;
    std::string unit;
    std::getline(transcript, shown);
    std::getline(transcript, unit);
    return { shown.substr(shown.find_first_not_of(' ')) + " " + unit, std::nullopt };
}

BinaryResult one_shot(std::vector<std::string> arguments)
{
    BinaryRun run;
    run.arguments = std::move(arguments);
    // With no input to read, the answer can come only from the arguments.
    run.input = BinaryRun::Handle::null;
    run.output = BinaryRun::Handle::pipe;
    run.snapshots = false;
    return run_binary(run);
}

std::vector<std::string> arguments_of(Reading const& reading)
{
    std::vector<std::string> arguments { reading.calculation, reading.first, reading.second };
    if (reading.si)
        arguments.insert(arguments.begin(), "--units=si");
    return arguments;
}

TEST(OneShotRun, PrintsWhatThePageShowsForTheSameTexts)
{
    Reading const readings[] = {
        { "tensile", "60000", "2", false },
        { "tensile", "14500", "0.2003", false },
        { "tensile", " 1.5E4 ", "3", false },  // blanks around, an exponent
        { "tensile", "&H10", "4", false },  // hexadecimal
        { "tensile", "5e9", "2", false },  // too wide for the picture
        { "tensile", "1", "0", false },  // Division by zero
        { "tensile", "0", "0", false },  // Overflow
        { "tensile", "1e38", "1e-5", false },  // a quotient beyond the range
        { "tensile", "64500", "89.0", true },
        { "elongation", "2.000", "2.46", false },
        { "elongation", "2", "1", false },  // negative
        { "elongation", "1", "300", false },  // wider than ##.###
        { "elongation", "0", "1", false },
        { "elongation", "8", "9.171", false },  // an exact tie the single rounds down
        { "reduction", "0.2003", "0.1124", false },
        { "reduction", "2", "3", false },
        { "reduction", "100", "50", true },
        { "reduction", "-.5", "12%", false },
    };
    for (auto const& reading : readings) {
        SCOPED_TRACE(
            std::string(reading.calculation) + " " + reading.first + " " + reading.second + (reading.si ? " si" : ""));
        auto const page = page_outcome(reading);
        auto const result = one_shot(arguments_of(reading));
        if (page.error) {
            // A fault in the calculation gives status 1 and leaves standard output empty, while a
            // value that cannot be read gives 2, as tested below.
            EXPECT_EQ(result.exit_status, 1);
            EXPECT_EQ(result.standard_output, "");
            EXPECT_EQ(result.standard_error, "zembriol: " + *page.error + "\n");
        } else {
            EXPECT_TRUE(ended_normally(result));
            EXPECT_EQ(result.standard_output, page.line + "\n");
        }
    }
}

TEST(OneShotRun, TheExamplesOfTheManual)
{
    EXPECT_EQ(one_shot({ "tensile", "60000", "2" }).standard_output, "30,000 lb / in\u00B2\n");
    EXPECT_EQ(one_shot({ "tensile", "--units=si", "64500", "89.0" }).standard_output, "725 MPa\n");
    // The option may stand before the calculation or between the values, with = or as a word of
    // its own, and in capitals.
    EXPECT_EQ(one_shot({ "--units", "si", "tensile", "64500", "89.0" }).standard_output, "725 MPa\n");
    EXPECT_EQ(one_shot({ "tensile", "64500", "--units", "SI", "89.0" }).standard_output, "725 MPa\n");
    // 1.171 / 8 is exactly 14.6375 %, a tie that rounds up to 14.638; the single-precision value
    // lies just below it and shows 14.637.
    EXPECT_EQ(one_shot({ "elongation", "--exact", "8", "9.171" }).standard_output,
        "14.637 %\nexact: 14.638 % (the shown result differs)\n");
    EXPECT_EQ(one_shot({ "--exact", "elongation", "2.000", "2.46" }).standard_output,
        "23.000 %\nexact: 23.000 % (the shown result is the same)\n");
    // The -- ends the options, so -1 is taken as a value: (2 + 1) / 2 is 150 %. Its three digits
    // do not fit the two places before the point, and the leading % marks that.
    EXPECT_EQ(one_shot({ "reduction", "--", "2", "-1" }).standard_output, "%150.000 %\n");
}

TEST(OneShotRun, ABadValueIsNamedWithStatusTwo)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // Covers values that are malformed, out of range, of the wrong type or empty, then a wrong
    // number of values and an unknown option. The escape byte must come back as the visible text
    // \x1b, so that the message cannot send the terminal a command.
    Case const cases[] = {
        { { "tensile", "12,600", "2" }, "zembriol: the load '12,600' is not a number\n" },
        { { "tensile", "60000", "two" }, "zembriol: the area 'two' is not a number\n" },
        { { "elongation", "1e40", "2" }, "zembriol: the original length '1e40' is not a number (Overflow)\n" },
        { { "reduction", "2", "1.5%" }, "zembriol: the final area '1.5%' is not a number (Type mismatch)\n" },
        { { "tensile", "", "2" }, "zembriol: the load is missing\n" },
        { { "tensile", "1\x1b[2J", "2" }, "zembriol: the load '1\\x1b[2J' is not a number\n" },
        { { "tensile", "1" }, "zembriol: tensile takes two values: load area; try 'zembriol --help'\n" },
        { { "tensile", "1", "2", "3" }, "zembriol: tensile takes two values: load area; try 'zembriol --help'\n" },
        { { "tensile", "--fast", "1", "2" }, "zembriol: unknown option '--fast'; try 'zembriol --help'\n" },
    };
    for (auto const& c : cases) {
        auto const result = one_shot(c.arguments);
        EXPECT_EQ(result.exit_status, 2) << c.message;
        EXPECT_EQ(result.standard_output, "");
        EXPECT_EQ(result.standard_error, c.message);
    }
    auto const bad_units = one_shot({ "tensile", "--units=metric", "1", "2" });
    EXPECT_EQ(bad_units.exit_status, 2);
    // Only the start is compared, which leaves the wording after it free to change.
    EXPECT_TRUE(bad_units.standard_error.starts_with("zembriol: --units is \"metric\"")) << bad_units.standard_error;
}

}
}
