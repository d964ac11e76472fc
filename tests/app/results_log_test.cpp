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

// A log file whose appends fail as the test says: each planned result is
// how many bytes go in (all: npos) and the error of a failing one.
class FakeLogFile final : public LogFile {
public:
    struct Plan {
        std::size_t bytes;
        int error;
    };
    static constexpr std::size_t all = static_cast<std::size_t>(-1);

    std::deque<Plan> plans;
    std::string contents;
    int appends { 0 };

    Appended append(std::string_view bytes) override
    {
        ++appends;
        Plan plan { all, 0 };
        if (!plans.empty()) {
            plan = plans.front();
            plans.pop_front();
        }
        auto const taken = std::min(plan.bytes, bytes.size());
        contents.append(bytes.substr(0, taken));
        return { taken, taken == bytes.size() ? 0 : plan.error };
    }
};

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
    auto const names = read_csv(ResultsLog::header(units)).at(0);
    auto const at = std::find(names.begin(), names.end(), name);
    if (at == names.end())
        throw std::out_of_range("no column " + std::string(name));
    return row.at(static_cast<std::size_t>(at - names.begin()));
}

ResultsLog log_on(FakeLogFile& file)
{
    return ResultsLog(file, [] { return LocalTime { "2026-12-22T18:43:00", "+00:00" }; });
}

TEST(ResultsLog, RowsReadBackAsTheCalculationsWere)
{
    FakeLogFile file;
    auto log = log_on(file);
    log.record(tensile("60000", 60000, 2, 30000, " 30,000"));
    auto failed = tensile("5", 5, 0, 0, "");
    failed.result.reset();
    failed.error = error_code::division_by_zero;
    log.record(failed);

    auto const rows = read_csv(ResultsLog::header(Units::us) + file.contents);
    ASSERT_EQ(rows.size(), 3u);
    for (auto const& row : rows)
        EXPECT_EQ(row.size(), rows[0].size());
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
    EXPECT_EQ(field(row, "load as typed (lb)"), "  .1 ");
    EXPECT_EQ(field(row, "load (lb)"), "0.1");
    auto const result = field(row, "result");
    EXPECT_EQ(std::strtof(result.c_str(), nullptr), 14500.f / 0.2003f);
    EXPECT_LE(result.size(), 9u);
}

TEST(ResultsLog, ARowTheDiskRefusedGoesOutWithTheNextOne)
{
    FakeLogFile file;
    file.plans = { { 0, ENOSPC } };
    auto log = log_on(file);
    log.record(tensile("1", 1, 2, 0.5f, "      1"));
    EXPECT_EQ(log.unwritten_rows(), 1u);
    EXPECT_EQ(log.last_error(), ENOSPC);
    EXPECT_EQ(file.contents, "");

    log.record(tensile("2", 2, 2, 1, "      1"));
    EXPECT_EQ(log.unwritten_rows(), 0u);
    EXPECT_EQ(file.appends, 2);  // both rows in the second append, in order
    auto const rows = read_csv(file.contents);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(field(rows[0], "load as typed (lb)"), "1");
    EXPECT_EQ(field(rows[1], "load as typed (lb)"), "2");
    EXPECT_TRUE(log.finish());
}

TEST(ResultsLog, APartWrittenRowIsCompletedAndTheEndTriesOnceMore)
{
    FakeLogFile file;
    file.plans = { { 10, ENOSPC }, { 0, ENOSPC } };
    auto log = log_on(file);
    log.record(tensile("60000", 60000, 2, 30000, " 30,000"));
    EXPECT_EQ(log.unwritten_rows(), 1u);
    EXPECT_FALSE(log.finish());  // the disk is still full
    EXPECT_EQ(log.unwritten_rows(), 1u);
    EXPECT_TRUE(log.finish());  // room again
    auto const rows = read_csv(file.contents);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(field(rows[0], "result as shown"), "30,000");
}

TEST(LabSession, RowsStillUnwrittenAtTheEndAreReportedWithAFailingStatus)
{
    auto file = std::make_unique<FakeLogFile>();
    file->plans = { { 0, ENOSPC }, { 0, ENOSPC }, { 0, ENOSPC } };
    auto* fake = file.get();
    LabSession lab(
        { Units::us, "/lab/results.csv", "ZEMBRIOL_LOG", DecimalMark::point, OnError::end }, std::move(file));
    ASSERT_TRUE(lab.laboratory().log);
    lab.laboratory().log->record(tensile("1", 1, 2, 0.5f, "      1"));
    lab.laboratory().log->record(tensile("2", 2, 2, 1, "      1"));

    ::testing::internal::CaptureStderr();
    int const status = lab.finish(0);
    auto const said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, LabSession::unwritten_log_status);
    EXPECT_EQ(said,
        "zembriol: 2 rows of the results log could not be written to /lab/results.csv (No space left on device)\n");
    EXPECT_EQ(fake->appends, 3);  // each row, then once more at the end

    // With room at the end, nothing is said and the status stays.
    auto room = std::make_unique<FakeLogFile>();
    room->plans = { { 0, ENOSPC } };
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
    EXPECT_EQ(read_csv(text), records);
    EXPECT_EQ(csv_record(std::vector<std::string> { "a", "b\"c" }), "a,\"b\"\"c\"\r\n");
}

TEST(LocalTime, IsoFormWithTheOffsetOfTheTimeZone)
{
    struct Case {
        char const* zone;
        std::time_t moment;
        char const* date_time;
        char const* offset;
    };
    Case const cases[] = {
        { "UTC0", 0, "1970-01-01T00:00:00", "+00:00" },
        { "EET-2", 86400 + 3661, "1970-01-02T03:01:01", "+02:00" },
        { "NST+3:30", 0, "1969-12-31T20:30:00", "-03:30" },
        { "IST-5:30", 0, "1970-01-01T05:30:00", "+05:30" },
        { "NPT-5:45", 0, "1970-01-01T05:45:00", "+05:45" },
    };
    char const* saved = std::getenv("TZ");
    std::string const saved_zone = saved ? saved : "";
    for (auto const& c : cases) {
        setenv("TZ", c.zone, 1);
        tzset();
        auto const time = local_time(c.moment);
        EXPECT_EQ(time.date_time, c.date_time) << c.zone;
        EXPECT_EQ(time.offset, c.offset) << c.zone;
    }
    if (saved)
        setenv("TZ", saved_zone.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

}
}
