// Batch calculation of the built program: CSV of readings in, each row
// passed through with its result out; rows that fail, files that are
// malformed, a long generated file checked row by row against the one-shot
// form, and the memory it takes however long the file.
#include "e2e_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "support/csv_reader.h"

// Runs the built program's batch mode and judges it from outside, by its exit status, its error
// text and the records parsed from its output. Short inputs go through batch() as standard input,
// with the expected cells written beside them. The long run draws its rows from pool, asks the
// one-shot form for each entry's answer, and matches the two through the indices that
// write_readings() hands back. The memory test goes round batch() and spawns the program itself,
// because it needs the resource usage of that one child.
extern char** environ;

namespace zembriol::testing {
namespace {

namespace fs = std::filesystem;

// Input always goes to standard input, so a test that names a file in the arguments passes an
// empty string here. Replacing the default arguments means giving "batch" again as the first one.
BinaryResult batch(std::string const& input, std::vector<std::string> arguments = { "batch" })
{
    BinaryRun run;
    run.arguments = std::move(arguments);
    run.input = BinaryRun::Handle::pipe;
    run.output = BinaryRun::Handle::pipe;
    run.standard_input = input;
    run.snapshots = false;
    // Every call shares this limit, so it has to leave room for the 100000-row file as well as for
    // the short inputs.
    run.timeout = std::chrono::seconds(120);
    return run_binary(run);
}

// The order matters beyond the header check: after eight input columns, "result as shown" is at
// index 8, "unit" at 10 and "error" at 11, and the long run reads those positions directly. The
// second test takes the last six cells of a row, so a seventh column would shift its comparison.
std::vector<std::string> const result_columns
    = { "result as shown", "result", "unit", "error", "exact result", "shown result differs" };

std::vector<std::string> with_results(std::vector<std::string> columns)
{
    columns.insert(columns.end(), result_columns.begin(), result_columns.end());
    return columns;
}

TEST(BatchRun, EveryColumnIsPassedThroughBesideTheResult)
{
    // The three rows cover a comma, doubled quotes and a CR LF inside quoted fields, and a
    // calculation name with spaces and a capital. That name is accepted as elongation yet must
    // come back with its spaces, since input cells are echoed as they were read.
    auto const result = batch("specimen,operator,calculation,load,area,original length,final length,date\r\n"
                              "\"A-1, bar\",\"Ann \"\"the\"\" tester\",tensile,60000,2,,,2026-12-24\r\n"
                              "\"B\r\n2\",Bo, Elongation ,,,2.000,2.46,\r\n"
                              "C,,tensile,5,0,,,\r\n");
    EXPECT_EQ(result.exit_status, 1);  // a row failed
    // A row that fails reports in its own error column and through status 1; standard error stays
    // empty.
    EXPECT_EQ(result.standard_error, "");
    auto const rows = read_csv(result.standard_output);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0],
        with_results(
            { "specimen", "operator", "calculation", "load", "area", "original length", "final length", "date" }));
    EXPECT_EQ(rows[1],
        (std::vector<std::string> { "A-1, bar", "Ann \"the\" tester", "tensile", "60000", "2", "", "", "2026-12-24",
            "30,000", "30000", "lb / in\u00B2", "", "30000", "no" }));
    EXPECT_EQ(rows[2],
        (std::vector<std::string> { "B\r\n2", "Bo", " Elongation ", "", "", "2.000", "2.46", "", "23.000", "23.000002",
            "%", "", "23.000", "no" }));
    // The failed row is still written at full width: its unit is filled, its error says why, and
    // the cells that would hold numbers are empty.
    EXPECT_EQ(rows[3],
        (std::vector<std::string> {
            "C", "", "tensile", "5", "0", "", "", "", "", "", "lb / in\u00B2", "Division by zero", "", "" }));
}

TEST(BatchRun, TheQuantitiesPresentSayWhichCalculation)
{
    struct Case {
        std::string input;
        std::vector<std::string> results;  // of the first row
        // 0 when each row was computed, 1 when a row failed but the file could be read, 2 when the
        // file itself is malformed.
        int status;
    };
    // The numbers sit on edges. (9.171 - 8) / 8 is 14.6375 percent: the result is held as
    // 14.637494 and shown as 14.637, while the exact one rounds to 14.638, hence "yes". 1e39 is
    // already too large as a reading, whereas 1e38 and 1e-5 are both accepted and only their
    // quotient, 1e43, overflows.
    Case const cases[] = {
        { "load (lb),area (in\u00B2)\n14500,0.2003\n", { "72,391", "72391.414", "lb / in\u00B2", "", "72391", "no" },
            0 },
        // A byte order mark, lines ended by CR alone, an empty line.
        { "\xEF\xBB\xBFload,area\r\r14500,0.2003", { "72,391", "72391.414", "lb / in\u00B2", "", "72391", "no" }, 0 },
        { "Original Area , final area(in^2)\n0.2003,0.1124\n", { "43.884", "43.88417", "%", "", "43.884", "no" }, 0 },
        { "original length,final length\n8,9.171\n", { "14.637", "14.637494", "%", "", "14.638", "yes" }, 0 },
        // Columns of two calculations: the row's filled cells decide.
        { "load,area,original length,final length\n,,2,2.5\n", { "25.000", "25", "%", "", "25.000", "no" }, 0 },
        { "load,area,original length,final length\n1,2,2,2.5\n",
            { "", "", "", "the row fills the quantities of more than one calculation", "", "" }, 1 },
        { "load,area\n12,600,2\n", {}, 2 },  // three fields under two columns
        { "load,area\n\"12,600\",2\n", { "", "", "lb / in\u00B2", "the load '12,600' is not a number", "", "" }, 1 },
        { "load,area\n1e39,2\n", { "", "", "lb / in\u00B2", "the load '1e39' is not a number (Overflow)", "", "" }, 1 },
        { "load,area\n1e38,1e-5\n", { "", "", "lb / in\u00B2", "Overflow", "", "" }, 1 },
        { "load,area\n,2\n", { "", "", "lb / in\u00B2", "the load is missing", "", "" }, 1 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.input);
        auto const result = batch(c.input);
        EXPECT_EQ(result.exit_status, c.status);
        // A malformed file has no result row to compare, so only its status is checked here.
        if (c.status == 2)
            continue;
        auto const rows = read_csv(result.standard_output);
        // The header and one row; without this check the next line could reach past the end of the
        // records.
        ASSERT_EQ(rows.size(), 2u);
        std::vector<std::string> const results(rows[1].end() - 6, rows[1].end());
        EXPECT_EQ(results, c.results);
    }
}

TEST(BatchRun, AMalformedFileIsNamedByLineAfterTheRowsBeforeIt)
{
    struct Case {
        std::string input;
        // 0 means the header itself was refused, so not even that was written.
        std::size_t rows_written;  // the header included
        std::string message;
    };
    Case const cases[] = {
        { "", 0, "zembriol: standard input, line 1: no header row\n" },
        { "specimen,operator\nA,B\n", 0,
            "zembriol: standard input, line 1: the header names no calculation column and no pair of quantities "
            "(load and area, original length and final length, original area and final area)\n" },
        { "specimen,calculation,load,area\nA,tensile,1,2\n\"two\nlines\",tensile,1,2\nC,\"shear\nforce\",1,2\n", 3,
            "zembriol: standard input, line 5: the calculation 'shear\\nforce' is not tensile, elongation or "
            "reduction\n" },
        { "calculation,load,area\ntensile,1,2\nelongation,1,2\n", 2,
            "zembriol: standard input, line 3: a elongation row needs the columns original length and final length\n" },
        { "load,area\n1,2\n\"3,4\n5,6\n", 2, "zembriol: standard input, line 3: a quoted field is not closed\n" },
        { "load,area\n1,2\n\"3\"x,4\n", 2,
            "zembriol: standard input, line 3: text after the closing quote of a field\n" },
        { "load,area\n1,2\n3\",4\n", 2,
            "zembriol: standard input, line 3: a quote inside a field that is not quoted\n" },
        { "load,area\n1,2\n3\n", 2, "zembriol: standard input, line 3: 1 fields where the header has 2\n" },
        { "load (N),area\n1,2\n", 0,
            "zembriol: standard input, line 1: the column 'load (N)' names a unit other than lb (--units=si reads N "
            "and "
            "mm\u00B2)\n" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.input);
        auto const result = batch(c.input);
        EXPECT_EQ(result.exit_status, 2);
        EXPECT_EQ(result.standard_error, c.message);
        // Rows ahead of the bad one must already be in the output: an error further down does not
        // take them back.
        EXPECT_EQ(read_csv(result.standard_output).size(), c.rows_written);
    }
    auto const missing = batch("", { "batch", "/no/such/file.csv" });
    EXPECT_EQ(missing.exit_status, 2);
    EXPECT_EQ(missing.standard_error, "zembriol: cannot read /no/such/file.csv: No such file or directory\n");
}

TEST(BatchRun, SiUnitsAndTheDecimalComma)
{
    // Newtons over square millimetres give MPa directly: 64500 / 89.0 = 724.7191, shown as 725.
    auto const si = batch("load (N),area (mm\u00B2)\n64500,89.0\n", { "batch", "--units=si" });
    EXPECT_EQ(si.exit_status, 0);
    EXPECT_EQ(read_csv(si.standard_output).at(1),
        (std::vector<std::string> { "64500", "89.0", "725", "724.7191", "MPa", "", "725", "no" }));

    // With a decimal comma the fields are split at semicolons, and the point groups thousands:
    // 72.391 here is seventy-two thousand. The output is compared as raw text, which also pins the
    // separator and the CR LF line ends.
    auto const comma = batch("probe;load;area\r\nA;14500;0,2003\r\n", { "batch", "--decimal=comma" });
    EXPECT_EQ(comma.exit_status, 0);
    EXPECT_EQ(comma.standard_output,
        "probe;load;area;result as shown;result;unit;error;exact result;shown result differs\r\n"
        "A;14500;0,2003;72.391;72391,414;lb / in\u00B2;;72391;no\r\n");
}

// The readings a long file is made of: every kind of row, each also
// computed by the one-shot form.
struct PoolEntry {
    // All three are kept as text, so that readings which are no numbers, such as "abc" or an empty
    // one, reach both forms of the program unchanged.
    char const* calculation;
    char const* first;
    char const* second;
};
// An entry's position is its identity: write_readings() returns positions and the long run uses
// them to index the answers. Some entries must fail, because that test expects status 1.
PoolEntry const pool[] = {
    { "tensile", "60000", "2" },
    { "tensile", "14500", "0.2003" },
    { "tensile", "49577", "1.6643" },
    { "tensile", "5e9", "2" },
    { "tensile", "1", "0" },
    { "tensile", "0", "0" },
    { "tensile", "1e38", "1e-5" },
    { "tensile", "12,600", "2" },
    { "tensile", "&H1F", "3" },
    { "elongation", "2.000", "2.46" },
    { "elongation", "8", "9.171" },
    { "elongation", "2", "1" },
    { "elongation", "1", "300" },
    { "elongation", "0", "1" },
    { "elongation", "abc", "1" },
    { "elongation", "2", "" },
    { "reduction", "0.2003", "0.1124" },
    { "reduction", "2", "3" },
    { "reduction", "-.5", "12%" },
    { "reduction", "0", "0" },
    { "reduction", "1.5%", "1" },
};

// What the one-shot form answers: "RESULT UNIT" or the error's message.
std::string one_shot_answer(PoolEntry const& entry)
{
    BinaryRun run;
    run.arguments = { entry.calculation, entry.first, entry.second };
    run.input = BinaryRun::Handle::null;
    run.output = BinaryRun::Handle::pipe;
    run.snapshots = false;
    auto const result = run_binary(run);
    if (result.exit_status == 0)
        return result.standard_output.substr(0, result.standard_output.size() - 1);
    // Relies on the error being the ten-character prefix, the message and one newline: 10 is
    // skipped in front, and 11 is the prefix and the newline together.
    return result.standard_error.substr(10, result.standard_error.size() - 11);  // "zembriol: " ... "\n"
}

// Quotes a field only when it needs it, doubling the quotes inside. Without this the reading
// 12,600 would split into two fields, and the whole file would be refused for its field count
// instead of that row failing.
std::string csv_field(std::string const& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// A file of ROWS rows drawn from the pool, with specimen names that need
// quoting; the pool entry of each row.
std::vector<std::size_t> write_readings(fs::path const& path, std::size_t rows)
{
    std::ofstream out(path, std::ios::binary);
    out << "specimen,calculation,load,area,original length,final length,original area,final area\r\n";
    // The fixed seed gives the same rows on each run, and makes a shorter file's rows the
    // beginning of a longer one's.
    std::mt19937 random(7);
    std::vector<std::size_t> drawn;
    drawn.reserve(rows);
    for (std::size_t row = 0; row < rows; ++row) {
        auto const index = random() % std::size(pool);
        drawn.push_back(index);
        auto const& entry = pool[index];
        // Every fifth name holds a comma, quotes and a line break, so records and lines of text
        // drift apart as the file grows.
        std::string const name
            = row % 5 == 0 ? "bar " + std::to_string(row) + ", \"cut\"\nrow two" : "S" + std::to_string(row);
        std::string cells[6];
        // Index of the first of the calculation's two columns among the six. Elongation 8 and
        // 9.171 fill cells 2 and 3 and leave the other four empty, yet all six are written to keep
        // the field count equal to the header's.
        std::size_t const at = std::string_view(entry.calculation) == "tensile" ? 0
            : std::string_view(entry.calculation) == "elongation"               ? 2
                                                                                : 4;
        cells[at] = entry.first;
        cells[at + 1] = entry.second;
        out << csv_field(name) << ',' << entry.calculation;
        for (auto const& cell : cells)
            out << ',' << csv_field(cell);
        out << "\r\n";
    }
    return drawn;
}

// The process id keeps test processes running at the same time apart, and the destructor clears
// the folder even when a failed ASSERT leaves the test early. Two of these alive in one process
// would share a path, and the first to go would delete the other's files.
struct TemporaryFolder {
    TemporaryFolder()
        : path(fs::temp_directory_path() / ("zembriol-batch-" + std::to_string(getpid())))
    {
        fs::create_directories(path);
    }
    ~TemporaryFolder() { fs::remove_all(path); }
    fs::path path;
};

TEST(BatchRun, ALongFileAgreesRowByRowWithTheOneShotForm)
{
    // One run of the program per pool entry, not per row, is what makes checking 100000 rows
    // affordable.
    std::vector<std::string> answers;
    for (auto const& entry : pool)
        answers.push_back(one_shot_answer(entry));

    TemporaryFolder folder;
    auto const input = folder.path / "readings.csv";
    constexpr std::size_t rows = 100000;
    auto const drawn = write_readings(input, rows);
    auto const result = batch("", { "batch", input.string() });
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.standard_error, "");
    auto const records = read_csv(result.standard_output);
    ASSERT_EQ(records.size(), rows + 1);
    for (std::size_t row = 0; row < rows; ++row) {
        auto const& record = records[row + 1];
        // Eight input columns and six result columns; the fixed indices below depend on it.
        ASSERT_EQ(record.size(), 14u);
        auto const& shown = record[8];
        auto const& unit = record[10];
        auto const& error = record[11];
        // The error is tested first because a failed row can still carry a unit. A good row is put
        // together as the one-shot form prints it, such as "30,000 lb / in²".
        auto const answer = error.empty() ? shown + " " + unit : error;
        ASSERT_EQ(answer, answers[drawn[row]]) << "row " << row + 1;
        ASSERT_EQ(record[0].starts_with("bar "), row % 5 == 0);
    }
}

// The largest resident set of `zembriol batch FILE`, in kilobytes.
long batch_peak_kilobytes(fs::path const& input)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // These named strings own the characters argv points to, so they must live until the spawn
    // below has returned.
    std::string const binary = ZEMBRIOL_BINARY;
    std::string const command = "batch";
    std::string const file = input.string();
    char* const argv[] = { const_cast<char*>(binary.c_str()), const_cast<char*>(command.c_str()),
        const_cast<char*>(file.c_str()), nullptr };
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, binary.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage {};
    // wait4 reports the usage of this child alone. The total over all children would keep the
    // highest peak seen so far, and earlier runs could hide the one being measured.
    EXPECT_EQ(wait4(child, &status, 0, &usage), child);
    // Only a normal exit is asked for, not status 0, since the generated files contain rows that
    // fail.
    EXPECT_TRUE(WIFEXITED(status));
    return usage.ru_maxrss;
}

TEST(BatchRun, MemoryStaysTheSameHoweverLongTheFile)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed memory, so the resident set says nothing here";
#endif
    TemporaryFolder folder;
    auto const small = folder.path / "small.csv";
    auto const large = folder.path / "large.csv";
    write_readings(small, 10000);
    write_readings(large, 1000000);
    long const small_peak = batch_peak_kilobytes(small);
    long const large_peak = batch_peak_kilobytes(large);
    // Guards the comparison below, which would hold for two peaks of zero.
    EXPECT_GT(small_peak, 0);
    // A hundred times the rows may add at most a tenth: a small peak of 5000 kB allows 5500 kB.
    EXPECT_LE(large_peak, small_peak + small_peak / 10)
        << small_peak << " kB at 10^4 rows, " << large_peak << " kB at 10^6";
}

}
}
