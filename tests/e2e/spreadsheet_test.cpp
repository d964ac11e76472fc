// The results log and batch output opened in LibreOffice Calc (headless),
// in a decimal-point locale (en_US, the comma-separated form) and a
// decimal-comma one (de_DE, the semicolon form): every number of the file
// reads back as that number, the time as a date and time, the offset as a
// time.
#include "e2e_support.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "support/csv_reader.h"

namespace zembriol::testing {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty text, with no error raised here.
std::string read_file(fs::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

// Holds the logs, Calc's input and output and its profiles, and removes them at the end. The
// process id keeps test programs running at once apart; two objects in one process would share the
// path, so the first must be gone before the next is made.
struct TemporaryFolder {
    TemporaryFolder()
        : path(fs::temp_directory_path() / ("zembriol-calc-" + std::to_string(getpid())))
    {
        fs::create_directories(path);
    }
    ~TemporaryFolder() { fs::remove_all(path); }
    fs::path path;
};

// A cell of the flat OpenDocument spreadsheet Calc writes.
struct Cell {
    std::string type;  // office:value-type; empty for an empty cell
    std::string value;  // office:value, office:date-value or office:time-value
};

// Gives an empty string both for a missing attribute and for an empty value. The equals sign and
// quote right after the name keep office:value from matching office:value-type.
std::string attribute(std::string const& attributes, std::string const& name)
{
    std::smatch match;
    if (std::regex_search(attributes, match, std::regex(name + "=\"([^\"]*)\"")))
        return match[1];
    return {};
}

// The rows of the first table, repeated cells expanded.
std::vector<std::vector<Cell>> read_calc_rows(std::string const& document)
{
    std::vector<std::vector<Cell>> rows;
    std::regex const row_pattern("<table:table-row[^>]*>([\\s\\S]*?)</table:table-row>");
    // The attribute part is lazy so that an empty cell, closed by a slash, ends there; a greedy
    // one would take in the slash and run on to the closing tag of a later cell.
    std::regex const cell_pattern("<table:table-cell([^>]*?)(/>|>[\\s\\S]*?</table:table-cell>)");
    for (auto row = std::sregex_iterator(document.begin(), document.end(), row_pattern); row != std::sregex_iterator();
         ++row) {
        std::vector<Cell> cells;
        std::string const text = (*row)[1];
        for (auto cell = std::sregex_iterator(text.begin(), text.end(), cell_pattern); cell != std::sregex_iterator();
             ++cell) {
            std::string const attributes = (*cell)[1];
            Cell parsed { attribute(attributes, "office:value-type"), {} };
            for (auto const* name : { "office:value", "office:date-value", "office:time-value" })
                if (auto value = attribute(attributes, name); !value.empty())
                    parsed.value = value;
            auto const repeated = attribute(attributes, "table:number-columns-repeated");
            // A cell marked as repeated 3 times becomes 3 equal cells, so that an index into the
            // row is the column of the file.
            cells.insert(cells.end(), repeated.empty() ? 1 : std::stoul(repeated), parsed);
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

// The file through Calc: `separator` as its import dialog would be set
// for the file, the rest as the locale has it.
std::vector<std::vector<Cell>> open_in_calc(
    fs::path const& folder, std::string const& text, std::string const& locale, char separator)
{
    auto const input = folder / (locale + ".csv");
    // The temporary stream closes at the end of the statement, so the text is written out before
    // Calc starts.
    std::ofstream(input, std::ios::binary) << text;
    auto const output = folder / (locale + ".fods");
    // Profile, input and output are named after the locale, so conversions for two locales in one
    // folder stay apart. The filter takes the separator as a character code: ',' gives 44 and ';'
    // gives 59.
    std::string const command = "env LANG=" + locale + ".UTF-8 LC_ALL=" + locale
        + ".UTF-8 soffice -env:UserInstallation=file://" + (folder / ("profile-" + locale)).string()
        + " --headless --infilter=CSV:" + std::to_string(static_cast<int>(separator))
        + ",34,76,1 --convert-to fods --outdir '" + folder.string() + "' '" + input.string() + "' > /dev/null 2>&1";
    // A failed conversion does not stop the test here: with no output file the rows come back
    // empty, and expect_read_right stops on its row count.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return read_calc_rows(read_file(output));
}

// The number a field of the file stands for, in the form's marks; the
// result as shown may group thousands.
std::optional<double> number_in(std::string const& field, bool comma_form, bool may_group)
{
    std::string plain;
    for (char c : field) {
        if (may_group && c == (comma_form ? '.' : ','))
            continue;
        // In the comma form 2,46 becomes 2.46; in the point form a comma that is not a group mark
        // stays, and the field is then no number.
        plain += comma_form && c == ',' ? '.' : c;
    }
    // Keeps out what strtod would accept by itself, such as nan, inf or a number after blanks.
    if (plain.empty() || plain.find_first_not_of("0123456789.-+eE") != std::string::npos)
        return std::nullopt;
    char* end = nullptr;
    double const value = std::strtod(plain.c_str(), &end);
    // The field must be read to its end: strtod stops at the minus in 1-2 and converts nothing in
    // a lone minus.
    return *end == '\0' ? std::optional(value) : std::nullopt;
}

// "+05:30" as Calc writes a time: PT05H30M00S, a minus before it when negative.
std::string time_value_of(std::string const& offset)
{
    // Relies on the fixed places of sign, hours, colon and minutes: -03:30 gives -PT03H30M00S.
    return (offset[0] == '-' ? "-PT" : "PT") + offset.substr(1, 2) + "H" + offset.substr(4, 2) + "M00S";
}

void expect_read_right(std::string const& text, std::vector<std::vector<Cell>> const& cells, bool comma_form)
{
    auto const records = read_csv(text, comma_form ? ';' : ',');
    ASSERT_GE(cells.size(), records.size());
    auto const& header = records[0];
    int numbers = 0;
    for (std::size_t row = 1; row < records.size(); ++row) {
        for (std::size_t column = 0; column < header.size(); ++column) {
            auto const& field = records[row][column];
            // A row that ends before this column counts as having an empty cell there, which
            // matches an empty field.
            Cell const cell = column < cells[row].size() ? cells[row][column] : Cell {};
            SCOPED_TRACE("row " + std::to_string(row) + ", " + header[column] + ": '" + field + "'");
            if (header[column] == "time") {
                EXPECT_EQ(cell.type, "date");
                EXPECT_EQ(cell.value, field);
            } else if (header[column] == "UTC offset") {
                EXPECT_EQ(cell.type, "time");
                EXPECT_EQ(cell.value, time_value_of(field));
            } else if (auto const number = number_in(field, comma_form, header[column] == "result as shown")) {
                EXPECT_EQ(cell.type, "float");
                EXPECT_EQ(std::strtod(cell.value.c_str(), nullptr), *number);
                ++numbers;
            } else {
                EXPECT_EQ(cell.type, field.empty() ? "" : "string");
            }
        }
    }
    // Guards against a pass in which hardly any field took the number branch.
    EXPECT_GT(numbers, 10);
}

// The first space is the title's key. The entries have a decimal point whichever form the log
// takes, and no exit letter follows, so the session lasts until its input ends.
std::string const session = " 1\r14500\r0.2003\r  2\r2.000\r2.46\r  3\r0.2003\r0.1124\r  2\r1\r300\r"
                            "  1\r5e9\r2\r  1\r-1\r100\r  1\r5\r0\r";

std::string log_of_session(fs::path const& folder, std::string const& form, std::string const& zone)
{
    auto const log = folder / (form + "-log.csv");
    run_redirected(session, { { "ZEMBRIOL_LOG", log.string() }, { "ZEMBRIOL_DECIMAL", form }, { "TZ", zone } });
    return read_file(log);
}

TEST(SpreadsheetTest, CalcReadsTheLogInADecimalPointAndADecimalCommaLocale)
{
    TemporaryFolder folder;
    // A POSIX TZ offset counts westward, so IST-5:30 stands for +05:30 and NST+3:30 below for
    // -03:30; together they cover both signs in time_value_of.
    auto const point_log = log_of_session(folder.path, "point", "IST-5:30");
    expect_read_right(point_log, open_in_calc(folder.path, point_log, "en_US", ','), false);
    auto const comma_log = log_of_session(folder.path, "comma", "NST+3:30");
    expect_read_right(comma_log, open_in_calc(folder.path, comma_log, "de_DE", ';'), true);
}

TEST(SpreadsheetTest, CalcReadsBatchOutputInTheDecimalCommaForm)
{
    TemporaryFolder folder;
    BinaryRun run;
    run.arguments = { "batch", "--decimal=comma" };
    run.input = BinaryRun::Handle::pipe;
    run.output = BinaryRun::Handle::pipe;
    run.snapshots = false;
    run.standard_input = "probe;calculation;load;area;original length;final length\r\n"
                         "A;tensile;14500;0,2003;;\r\nB;elongation;;;2,000;2,46\r\nC;tensile;60000;2;;\r\n"
                         "D;elongation;;;8;9,171\r\n";
    auto const result = run_binary(run);
    ASSERT_EQ(result.exit_status, 0) << result.standard_error;
    expect_read_right(result.standard_output, open_in_calc(folder.path, result.standard_output, "de_DE", ';'), true);
}

}
}
