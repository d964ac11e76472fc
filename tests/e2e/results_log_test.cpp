// The results log of the built program: the rows of a whole session read
// back with a CSV parser, two programs sharing one log, and a log that
// cannot be opened.
#include "e2e_support.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <unistd.h>

#include "support/csv_reader.h"

namespace zembriol::testing {
namespace {

namespace fs = std::filesystem;

// A directory of the test's own, removed at the end.
struct TemporaryDirectory {
    // The process number keeps test programs running at once apart, and the counter keeps the
    // directories within one process apart.
    TemporaryDirectory()
        : path(fs::temp_directory_path()
            / ("zembriol-log-" + std::to_string(getpid()) + "-" + std::to_string(counter()++)))
    {
        fs::create_directories(path);
    }
    ~TemporaryDirectory() { fs::remove_all(path); }
    static int& counter()
    {
        // Shared by all instances and never reset, so a name is not used twice in one process.
        static int next = 0;
        return next;
    }
    fs::path path;
};

std::string read_file(fs::path const& path)
{
    // Binary mode keeps the CR LF line ends, which the comparisons of whole files rely on. A file
    // that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

// The 21 columns of a log in US units, in file order. The position of a name here is the index
// used by field(), and the expected rows below leave out the first two, so a column added or moved
// changes those rows too.
std::vector<std::string> const header = { "time", "UTC offset", "calculation", "load as typed (lb)", "load (lb)",
    "area as typed (in\u00B2)", "area (in\u00B2)", "original length as typed", "original length",
    "final length as typed", "final length", "original area as typed (in\u00B2)", "original area (in\u00B2)",
    "final area as typed (in\u00B2)", "final area (in\u00B2)", "result as shown", "result", "unit", "error",
    "exact result", "shown result differs" };

// The field under the header's column NAME.
std::string const& field(std::vector<std::string> const& row, std::string_view name)
{
    auto const at = std::find(header.begin(), header.end(), name);
    EXPECT_NE(at, header.end()) << name;
    // EXPECT_NE does not stop the test, so at() is needed: an unknown name gives the index
    // header.size(), which throws for a row of the header's length instead of reading past its
    // end.
    return row.at(static_cast<std::size_t>(at - header.begin()));
}

TEST(ResultsLogRun, EachCalculationOfASessionIsOneRow)
{
    TemporaryDirectory directory;
    auto const log = directory.path / "results.csv";
    // The worked example of a 0.505 in bar, then a zero area.
    auto const result = run_redirected(
        " 1\r14500\r0.2003\r  2\r2.000\r2.46\r  3\r0.2003\r0.1124\r  1\r5\r0\r", { { "ZEMBRIOL_LOG", log.string() } });
    // The zero area ends the session with a run-time error, so a normal end is not asked for. Its
    // report goes to standard output and leaves standard error empty.
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.standard_error, "");

    auto const rows = read_csv(read_file(log));
    // The header and four calculations. It must be an ASSERT, because the rows are indexed from
    // here on.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], header);
    std::regex const local_time(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d)");
    std::regex const offset(R"([+-]\d\d:\d\d)");
    // The clock and the zone differ from run to run, so only the form of the first two columns is
    // checked.
    for (std::size_t index = 1; index < rows.size(); ++index) {
        ASSERT_EQ(rows[index].size(), header.size()) << "row " << index;
        EXPECT_TRUE(std::regex_match(rows[index][0], local_time)) << rows[index][0];
        EXPECT_TRUE(std::regex_match(rows[index][1], offset)) << rows[index][1];
    }
    // Drops the time and the UTC offset, leaving the 19 columns that are the same on each run.
    auto const fields
        = [&](std::size_t index) { return std::vector<std::string>(rows[index].begin() + 2, rows[index].end()); };
    // 14500 / 0.2003 is about 72391.413. The result column has the single nearest to it,
    // 72391.414, while the shown result is rounded to whole pounds with a comma. The exact result
    // rounds to the same 72391, hence "no".
    EXPECT_EQ(fields(1),
        (std::vector<std::string> { "tensile", "14500", "14500", "0.2003", "0.2003", "", "", "", "", "", "", "", "",
            "72,391", "72391.414", "lb / in\u00B2", "", "72391", "no" }));
    // The typed "2.000" is kept beside its value 2. (2.46 - 2) / 2 is 23 percent, and single
    // arithmetic leaves 23.000002, which three decimals hide.
    EXPECT_EQ(fields(2),
        (std::vector<std::string> { "elongation", "", "", "", "", "2.000", "2", "2.46", "2.46", "", "", "", "",
            "23.000", "23.000002", "%", "", "23.000", "no" }));
    EXPECT_EQ(fields(3),
        (std::vector<std::string> { "reduction", "", "", "", "", "", "", "", "", "0.2003", "0.2003", "0.1124", "0.1124",
            "43.884", "43.88417", "%", "", "43.884", "no" }));
    // A failed calculation still gets its row: the entries and the unit stay, the error column has
    // the message, and the four columns about the result are empty.
    EXPECT_EQ(fields(4),
        (std::vector<std::string> { "tensile", "5", "5", "0", "0", "", "", "", "", "", "", "", "", "", "",
            "lb / in\u00B2", "Division by zero", "", "" }));
}

TEST(ResultsLogRun, AnExistingLogGetsRowsAndNoSecondHeader)
{
    TemporaryDirectory directory;
    auto const log = directory.path / "results.csv";
    for (int run = 0; run < 2; ++run)
        run_redirected(" 1\r60000\r2\r  X\r", { { "ZEMBRIOL_LOG", log.string() } });
    // One header and one row from each run; a second header would make four.
    auto const rows = read_csv(read_file(log));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], header);
    EXPECT_EQ(field(rows[1], "result"), "30000");
    EXPECT_EQ(field(rows[2], "result"), "30000");
}

TEST(ResultsLogRun, TwoProgramsAppendingAtOnceLoseAndBreakNoRow)
{
    TemporaryDirectory directory;
    auto const log = directory.path / "shared.csv";
    constexpr int calculations = 25;
    // Program A types loads 1000, 1001, ...; program B 2000, 2001, ...
    std::string command;
    for (int program : { 1, 2 }) {
        auto const input = directory.path / ("input-" + std::to_string(program));
        std::ofstream out(input, std::ios::binary);
        // This blank answers the key wait of the title. Of the two blanks after each calculation,
        // one ends the calculator's key wait and the other is taken by the menu's end test.
        out << ' ';
        for (int i = 0; i < calculations; ++i)
            out << "1\r" << program * 1000 + i << "\r2\r  ";
        out << "X\r";
        // Closing writes out what is still buffered, and the shell opens this file while the
        // stream would otherwise still be in scope.
        out.close();
        // env -i keeps settings of the caller's environment out of the run. The trailing & starts
        // the program in the background, so that both append at the same time.
        command += "env -i ZEMBRIOL_DISPLAY=headless ZEMBRIOL_LOG='" + log.string() + "' '" ZEMBRIOL_BINARY "' < '"
            + input.string() + "' > /dev/null 2>&1 & ";
    }
    // A wait without arguments returns 0 whatever the programs returned, so this shows only that
    // the shell ran and both have ended. The rows below are the real check.
    ASSERT_EQ(std::system((command + "wait").c_str()), 0);

    auto const rows = read_csv(read_file(log));
    ASSERT_EQ(rows.size(), 1u + 2 * calculations);
    EXPECT_EQ(rows[0], header);
    std::map<int, std::vector<int>> loads;  // by program, in the order written
    for (std::size_t index = 1; index < rows.size(); ++index) {
        ASSERT_EQ(rows[index].size(), header.size());
        int const load = std::stoi(field(rows[index], "load as typed (lb)"));
        // A load of 2007 is split into program 2 and step 7.
        loads[load / 1000].push_back(load % 1000);
        // The area is always 2, so 1001 must give 500.5, which a float holds exactly. A row pieced
        // together from two programs would not fit.
        EXPECT_EQ(std::stof(field(rows[index], "result")), static_cast<float>(load) / 2);
    }
    std::vector<int> in_order(calculations);
    for (int i = 0; i < calculations; ++i)
        in_order[static_cast<std::size_t>(i)] = i;
    // The rows of the two programs may interleave in any way, but those of one program must be
    // complete and in the order typed.
    EXPECT_EQ(loads[1], in_order);
    EXPECT_EQ(loads[2], in_order);
}

TEST(ResultsLogRun, ALogWithAnotherHeaderGetsNoRow)
{
    TemporaryDirectory directory;
    auto const log = directory.path / "results.csv";
    std::string const older
        = "time,calculation,first value as typed,first value,second value as typed,second value,"
          "result as shown,result,unit\r\n2026-12-22T19:17:24+00:00,tensile,1,1,2,2,1,0.5,lb / in\u00B2\r\n";
    std::ofstream(log, std::ios::binary) << older;
    auto const refused = run_redirected(" 1\r60000\r2\r  X\r", { { "ZEMBRIOL_LOG", log.string() } });
    EXPECT_EQ(refused.exit_status, 2);
    EXPECT_TRUE(refused.standard_error.starts_with("zembriol: ZEMBRIOL_LOG is \"")) << refused.standard_error;
    // The refused file must be the same byte for byte, its old row included.
    EXPECT_EQ(read_file(log), older);

    // A log of US units takes no row in SI units, and the other way round.
    fs::remove(log);
    run_redirected(" 1\r60000\r2\r  X\r", { { "ZEMBRIOL_LOG", log.string() } });
    // Taken after a good run, so the log has a header and a row that the SI run could damage.
    auto const us_log = read_file(log);
    EXPECT_EQ(run_redirected(" 1\r60000\r2\r  X\r", { { "ZEMBRIOL_LOG", log.string() }, { "ZEMBRIOL_UNITS", "si" } })
                  .exit_status,
        2);
    EXPECT_EQ(read_file(log), us_log);
}

// The settings may include a good log path beside the bad value, to see whether the log gets made.
struct BadSetting {
    std::map<std::string, std::string> settings;
    std::string named;  // the setting the message names
};

TEST(SettingsRun, ABadValueStopsTheProgramBeforeAnythingIsShown)
{
    TemporaryDirectory directory;
    auto const log = directory.path / "never.csv";
    // The first two cases fail on the log path itself: its folder does not exist, or it is a
    // folder. Where a bad value stands beside a good log path, the message must name the bad one.
    BadSetting const cases[] = {
        { { { "ZEMBRIOL_LOG", (directory.path / "no-such-folder" / "log.csv").string() } }, "ZEMBRIOL_LOG" },
        { { { "ZEMBRIOL_LOG", directory.path.string() } }, "ZEMBRIOL_LOG" },
        { { { "ZEMBRIOL_UNITS", "metric" }, { "ZEMBRIOL_LOG", log.string() } }, "ZEMBRIOL_UNITS" },
        { { { "ZEMBRIOL_TEXT", "utf8" }, { "ZEMBRIOL_LOG", log.string() } }, "ZEMBRIOL_TEXT" },
        { { { "ZEMBRIOL_UNITS", "si\x1b[2J" } }, "ZEMBRIOL_UNITS" },
        { { { "ZEMBRIOL_SCALE", "2" }, { "ZEMBRIOL_LOG", log.string() } }, "ZEMBRIOL_SCALE" },
    };
    for (auto const& c : cases) {
        auto const result = run_redirected(" 1\r60000\r2\r  X\r", c.settings);
        SCOPED_TRACE(c.named);
        EXPECT_EQ(result.exit_status, 2);
        EXPECT_EQ(result.standard_output, "");
        EXPECT_TRUE(result.standard_error.starts_with("zembriol: " + c.named + " is \"")) << result.standard_error;
        EXPECT_EQ(std::count(result.standard_error.begin(), result.standard_error.end(), '\n'), 1);
        // One case has an escape byte in its value. The message quotes the value, and the raw byte
        // would reach the user's terminal as a control sequence.
        EXPECT_EQ(result.standard_error.find('\x1b'), std::string::npos);
        EXPECT_FALSE(fs::exists(log));  // every setting is read before the log is made
    }
}

}
}
