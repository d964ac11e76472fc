// The results log in-process: its rows read back as CSV, a full disk, and
// the local time of its first column.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <stdexcept>

#include "app/csv.h"
#include "app/lab_session.h"
#include "app/local_time.h"
#include "app/results_log.h"
#include "ground/run_time_error.h"
#include "support/csv_reader.h"

namespace zembriol {
namespace {

using testing::read_csv;

// A log file that refuses the appends the test says: each planned result
// is whether the row goes in (whole: a file of whole rows never takes part
// of one).
class FakeLogFile final : public LogFile {
public:
    // Each append uses up the front entry; once the list is empty, every further append succeeds.
    std::deque<bool> plans;
    std::string contents;
    int appends { 0 };

    Appended append(std::string_view row) override
    {
        // Refused tries count too, so a test can tell a retry from a row that was never tried
        // again.
        ++appends;
        bool const goes_in = plans.empty() || plans.front();
        if (!plans.empty())
            plans.pop_front();
        if (!goes_in)
            return { false, "No space left on device" };
        contents.append(row);
        return { true, {} };
    }
};

// The second operand's typed text stays "2" whatever area is, so a test that passes another area
// must not rely on that column.
CalculationRecord tensile(std::string typed_load, Single load, Single area, Single result, std::string shown)
{
    CalculationRecord calculation;
    calculation.calculation = Calculation::tensile;
    calculation.first = { std::move(typed_load), load, {} };
    calculation.second = { "2", area, {} };
    calculation.result = result;
    calculation.shown = std::move(shown);
    return calculation;
}

// The field of the column named NAME in a row under the log's header.
std::string field(std::vector<std::string> const& row, std::string_view name, Units units = Units::us)
{
    // Columns are found by name, so a test keeps working when columns move; the units must be
    // those of the log, as they select the header.
    auto const names = read_csv(ResultsLog::header(units)).at(0);
    auto const at = std::find(names.begin(), names.end(), name);
    if (at == names.end())
        throw std::out_of_range("no column " + std::string(name));
    // at() turns a row shorter than the header into an exception instead of a read past its end.
    return row.at(static_cast<std::size_t>(at - names.begin()));
}

ResultsLog log_on(FakeLogFile& file)
{
    // The fixed time makes the first two columns of each row predictable. The rows land in the
    // caller's file, which the tests declare before the log so that it outlives it.
    return ResultsLog(file, [] { return LocalTime { "2026-12-22T18:43:00", "+00:00" }; });
}

TEST(ResultsLog, RowsReadBackAsTheCalculationsWere)
{
    FakeLogFile file;
    auto log = log_on(file);
    log.record(tensile("60000", 60000, 2, 30000, " 30,000"));
    auto failed = tensile("5", 5, 0, 0, "");
    // A failed calculation carries an error code and no result at all, which must come out as an
    // empty field and not as 0.
    failed.result.reset();
    failed.error = error_code::division_by_zero;
    log.record(failed);

    // The file's contents hold data rows only, so the header is put in front to compare the row
    // widths with it: one header and two records make three rows.
    auto const rows = read_csv(ResultsLog::header(Units::us) + file.contents);
    ASSERT_EQ(rows.size(), 3u);
    for (auto const& row : rows)
        EXPECT_EQ(row.size(), rows[0].size());
    // The shown result loses its leading blank here, " 30,000" becoming "30,000", while the value
    // beside it is written without the thousands comma.
    EXPECT_EQ(rows[1],
        (std::vector<std::string> { "2026-12-22T18:43:00", "+00:00", "tensile", "60000", "60000", "2", "2", "", "", "",
            "", "", "", "", "", "30,000", "30000", "lb / in\u00B2", "", "", "" }));
    EXPECT_EQ(field(rows[2], "error"), "Division by zero");
    EXPECT_EQ(field(rows[2], "result as shown"), "");
    EXPECT_EQ(field(rows[2], "result"), "");
    EXPECT_EQ(file.appends, 2);
}

TEST(ResultsLog, ValuesAreTheShortestDecimalsThatReadBack)
{
    FakeLogFile file;
    auto log = log_on(file);
    // 0.1 typed is not 0.1 as a Single; its shortest decimal is, and reads back.
    log.record(tensile("  .1 ", 0.1f, 2, 14500.f / 0.2003f, " 72,391"));
    auto const row = read_csv(file.contents).at(0);
    // What was typed keeps its blanks, unlike the number read from it.
    EXPECT_EQ(field(row, "load as typed (lb)"), "  .1 ");
    EXPECT_EQ(field(row, "load (lb)"), "0.1");
    auto const result = field(row, "result");
    EXPECT_EQ(std::strtof(result.c_str(), nullptr), 14500.f / 0.2003f);
    // The quotient is about 72391.41. Between 65536 and 131072 neighbouring Singles lie 1/128
    // apart, so three decimals are enough to tell them apart: five digits, the point and three
    // decimals make nine characters.
    EXPECT_LE(result.size(), 9u);
}

TEST(ResultsLog, ARowTheDiskRefusedGoesOutBeforeTheNextOne)
{
    FakeLogFile file;
    // Only the first append is refused; the list is then empty and the rest go in.
    file.plans = { false };
    auto log = log_on(file);
    log.record(tensile("1", 1, 2, 0.5f, "      1"));
    EXPECT_EQ(log.unwritten_rows(), 1u);
    EXPECT_EQ(log.last_problem(), "No space left on device");
    EXPECT_EQ(file.contents, "");

    log.record(tensile("2", 2, 2, 1, "      1"));
    EXPECT_EQ(log.unwritten_rows(), 0u);
    EXPECT_EQ(file.appends, 3);  // the refused row again, then the new one: one append a row
    auto const rows = read_csv(file.contents);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(field(rows[0], "load as typed (lb)"), "1");
    EXPECT_EQ(field(rows[1], "load as typed (lb)"), "2");
    EXPECT_TRUE(log.finish());
}

TEST(ResultsLog, TheEndTriesOnceMoreAndKeepsTheOrder)
{
    FakeLogFile file;
    // In order: row 1 goes in, row 2 is refused, row 2 is refused again when row 3 is recorded,
    // and row 2 goes in at finish(). Row 3 then meets an empty list and goes in last.
    file.plans = { true, false, false, true };
    auto log = log_on(file);
    log.record(tensile("1", 1, 2, 0.5f, "      1"));
    log.record(tensile("2", 2, 2, 1, "      1"));
    log.record(tensile("3", 3, 2, 1.5f, "      2"));  // the second row is tried first and refused
    // Row 3 waits behind row 2 without a try of its own; writing it at once would break the order.
    EXPECT_EQ(log.unwritten_rows(), 2u);
    EXPECT_TRUE(log.finish());  // room again
    auto const rows = read_csv(file.contents);
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t index = 0; index < rows.size(); ++index)
        EXPECT_EQ(field(rows[index], "load as typed (lb)"), std::to_string(index + 1));
}

TEST(LabSession, RowsStillUnwrittenAtTheEndAreReportedWithAFailingStatus)
{
    auto file = std::make_unique<FakeLogFile>();
    file->plans = { false, false, false };
    // The session takes over the file, so this plain pointer is good only while lab lives.
    auto* fake = file.get();
    LabSession lab(
        { Units::us, "/lab/results.csv", "ZEMBRIOL_LOG", DecimalMark::point, OnError::end }, std::move(file));
    ASSERT_TRUE(lab.laboratory().log);
    lab.laboratory().log->record(tensile("1", 1, 2, 0.5f, "      1"));
    lab.laboratory().log->record(tensile("2", 2, 2, 1, "      1"));

    ::testing::internal::CaptureStderr();
    // The run itself ended with 0; the lost rows alone turn that into a failing status.
    int const status = lab.finish(0);
    auto const said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, LabSession::unwritten_log_status);
    EXPECT_EQ(said,
        "zembriol: 2 rows of the results log could not be written to \"/lab/results.csv\" (No space left on "
        "device)\n");
    EXPECT_EQ(fake->appends, 3);  // the first row, the first again before the second, once more at the end

    // With room at the end, nothing is said and the status stays.
    auto room = std::make_unique<FakeLogFile>();
    // The one refusal falls on record(), so the retry inside finish() succeeds.
    room->plans = { false };
    LabSession recovered(
        { Units::us, "/lab/results.csv", "ZEMBRIOL_LOG", DecimalMark::point, OnError::end }, std::move(room));
    recovered.laboratory().log->record(tensile("1", 1, 2, 0.5f, "      1"));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(recovered.finish(0), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(Csv, FieldsThatNeedQuotingReadBackUnchanged)
{
    std::vector<std::vector<std::string>> const records = {
        { "plain", "", "with, comma", "say \"x\"", "two\r\nlines", "\"", "lb / in\u00B2" },
        { ",", "\n", " blank " },
    };
    std::string text;
    for (auto const& record : records)
        text += csv_record(record);
    // The records have seven and three fields, so this also checks that a line break inside quotes
    // does not end a record and that a real one does.
    EXPECT_EQ(read_csv(text), records);
    EXPECT_EQ(csv_record(std::vector<std::string> { "a", "b\"c" }), "a,\"b\"\"c\"\r\n");
}

TEST(Csv, TextThatASpreadsheetWouldTakeForAFormulaIsKeptText)
{
    struct Case {
        char const* field;
        char const* written;
    };
    // The first character decides: an equals sign, plus, minus, at sign, tab or carriage return
    // brings an apostrophe. A blank before the minus is enough to leave the text as it is.
    Case const cases[] = {
        { "=1+1", "'=1+1" },
        { "+E1", "'+E1" },
        { "-D1#", "'-D1#" },
        { "@SUM(A1)", "'@SUM(A1)" },
        { "\tx", "'\tx" },
        { "\rx", "'\rx" },
        { "12,600", "12,600" },
        { " -1", " -1" },
        { "", "" },
    };
    for (auto const& c : cases)
        EXPECT_EQ(spreadsheet_text(c.field), c.written) << c.field;
}

// A negative number is a number to a spreadsheet, not a formula: it keeps
// its sign and no apostrophe; what only starts like one is still guarded.
TEST(SpreadsheetCell, NegativeNumbersStayNumbers)
{
    struct Case {
        char const* field;
        char const* written;
    };
    // The whole field must be a number to go without the apostrophe: "-1+1" goes on after its
    // number, "-." has no digit and "-1E" has no exponent digits. A comma may stand as the decimal
    // mark, as in "-0,01".
    Case const cases[] = {
        { "-1", "-1" },
        { "-0,01", "-0,01" },
        { "-50.000", "-50.000" },
        { "-2.5E+3", "-2.5E+3" },
        { "-D1#", "'-D1#" },
        { "-1+1", "'-1+1" },
        { "-", "'-" },
        { "-.", "'-." },
        { "-1E", "'-1E" },
        { "=1", "'=1" },
        { "72,391", "72,391" },
    };
    for (auto const& c : cases)
        EXPECT_EQ(spreadsheet_cell(c.field), c.written) << c.field;
}

TEST(LocalTime, IsoFormWithTheOffsetOfTheTimeZone)
{
    struct Case {
        char const* zone;
        std::time_t moment;
        char const* date_time;
        char const* offset;
    };
    // A TZ value counts hours west of Greenwich, so its sign is the reverse of the offset's:
    // "EET-2" is +02:00. There 86400 + 3661 seconds are 01:01:01 UTC on 2 January, hence 03:01:01
    // local time.
    Case const cases[] = {
        { "UTC0", 0, "1970-01-01T00:00:00", "+00:00" },
        { "EET-2", 86400 + 3661, "1970-01-02T03:01:01", "+02:00" },
        { "NST+3:30", 0, "1969-12-31T20:30:00", "-03:30" },
        { "IST-5:30", 0, "1970-01-01T05:30:00", "+05:30" },
        { "NPT-5:45", 0, "1970-01-01T05:45:00", "+05:45" },
    };
    char const* saved = std::getenv("TZ");
    // The text is copied because setenv may change or release what getenv pointed to; afterwards
    // saved only tells whether TZ was set.
    std::string const saved_zone = saved ? saved : "";
    for (auto const& c : cases) {
        setenv("TZ", c.zone, 1);
        tzset();
        auto const time = local_time(c.moment);
        // These checks must not return early on a failure, or the time zone below would not be put
        // back.
        EXPECT_EQ(time.date_time, c.date_time) << c.zone;
        EXPECT_EQ(time.offset, c.offset) << c.zone;
    }
    // A TZ that was not set is removed again, since an empty value does not mean the same as none.
    if (saved)
        setenv("TZ", saved_zone.c_str(), 1);
    else
        unsetenv("TZ");
    // The C library takes up the restored zone here, so tests that run later in this process do
    // not see the last case's.
    tzset();
}

}
}
