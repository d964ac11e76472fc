// The results log's file under the built program when the disk or other
// programs get in the way: a full disk (alone and shared by ten writers),
// a file-size limit, the log deleted, truncated, moved or locked during a
// run, a file that is not a log, and logs on pipes and open descriptors.
#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

#include "app/results_log.h"
#include "shell_run.h"
#include "support/csv_reader.h"

namespace zembriol::testing {
namespace {

// Runs the built program from shell scripts in scratch folders, feeds it typed sessions and
// examines the log files left behind. The first helpers make the input, the next ones judge a
// log's text, and each test's script brings about the trouble. The loads serve as markers: one
// such as 202 tells which calculation a row came from and so which file received it. The header
// kept here is what a whole log must start with, and its field count is the width its rows must
// have.
std::string const header(ResultsLog::header(Units::us));
// Counted with the reader that later splits the rows, so a column added to the log needs no change
// here.
std::size_t const columns = read_csv(header).at(0).size();

// Input for a session of tensile calculations with these loads over 1 in²,
// ending with X.
std::string session_of(std::vector<int> const& loads, bool leave = true)
{
    // The text goes into a single-quoted printf format in the scripts, so \\r reaches printf as \r
    // and becomes the Enter key there. The loads {777} give " 1\r777\r1\r  X\r": a key for the
    // opening page, choice 1, the load, the area, two blanks, then X. Without X the session stays
    // open for more keys.
    std::string keys = " ";
    for (int load : loads)
        keys += "1\\r" + std::to_string(load) + "\\r1\\r  ";
    return keys + (leave ? "X\\r" : "");
}

std::vector<int> loads_from(int first, int count)
{
    std::vector<int> loads;
    for (int load = first; load < first + count; ++load)
        loads.push_back(load);
    return loads;
}

// The log is its header, then whole rows, each ending in CR LF.
::testing::AssertionResult whole_rows(std::string const& text)
{
    if (!text.starts_with(header))
        return ::testing::AssertionFailure() << "no header at the start: " << text.substr(0, 200);
    if (!text.ends_with("\r\n"))
        return ::testing::AssertionFailure() << "ends inside a row: ..." << text.substr(text.size() - 60);
    // A row cut short has too few fields, and one run together with the next has too many, so the
    // count finds both.
    auto const rows = read_csv(text);
    for (std::size_t index = 0; index < rows.size(); ++index)
        if (rows[index].size() != columns)
            return ::testing::AssertionFailure() << "row " << index << " has " << rows[index].size() << " fields";
    return ::testing::AssertionSuccess();
}

// Compares whole fields, so 202 is not found inside 2020, but a match in any column counts.
bool row_holds(std::vector<std::string> const& row, std::string const& value)
{
    return std::find(row.begin(), row.end(), value) != row.end();
}

// How many rows of the log hold the value.
std::size_t rows_holding(std::string const& text, std::string const& value)
{
    auto const rows = read_csv(text);
    return static_cast<std::size_t>(
        std::count_if(rows.begin(), rows.end(), [&](auto const& row) { return row_holds(row, value); }));
}

TEST(LogFileRun, AFullDiskLeavesWholeRowsAndTheNextRunStartsOnItsOwnLine)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    struct Case {
        char const* name;
        int writers;
    };
    for (auto const& c : { Case { "alone", 1 }, Case { "ten writers", 10 } }) {
        SCOPED_TRACE(c.name);
        ScratchDirectory directory;
        // The filler takes 61440 of the 65536 bytes, which leaves 4096 for the log, too few for
        // 200 rows. Each writer has an error file of its own because they run at the same time.
        // The log is copied out twice, once while the disk is full and once after the filler is
        // gone and 777 has been added, since the trap unmounts the disk before the test reads
        // anything.
        auto const result = run_shell(directory.path(),
            R"sh(
mkdir disk && mount -t tmpfs -o size=64k tmpfs disk || exit 99
trap 'umount disk' EXIT
head -c 61440 /dev/zero > disk/fill
for w in $(seq )sh"
                + std::to_string(c.writers) + R"sh(); do
    printf ')sh" + session_of(loads_from(1, 200))
                + R"sh( ' | z ZEMBRIOL_LOG=disk/log.csv > /dev/null 2> err-$w &
done
wait
cat err-* > errors
cp disk/log.csv full.csv
rm disk/fill
printf ')sh" + session_of({ 777 })
                + R"sh( ' | z ZEMBRIOL_LOG=disk/log.csv > /dev/null; echo "after: $?"
cp disk/log.csv after.csv
)sh");
        // 99 is the script's own mark for a disk that could not be made or mounted.
        ASSERT_NE(result.status, 99) << result.output;
        EXPECT_NE(result.output.find("after: 0"), std::string::npos) << result.output;
        auto const errors = file_text(directory / "errors");
        EXPECT_NE(errors.find("could not be written to \"disk/log.csv\" (No space left on device)"), std::string::npos)
            << errors;
        EXPECT_TRUE(whole_rows(file_text(directory / "full.csv")));
        auto const after = file_text(directory / "after.csv");
        EXPECT_TRUE(whole_rows(after));
        // 777 in a last row of full width shows that the later run did not continue a row left
        // unfinished by the full disk.
        EXPECT_TRUE(row_holds(read_csv(after).back(), "777"));
    }
}

TEST(LogFileRun, AFileSizeLimitIsAFullDisk)
{
    ScratchDirectory directory;
    // Writing past the limit raises SIGXFSZ, which by default ends a process. Status 74 and the
    // message show that the program lived on to report the failed write.
    auto const result = run_shell(directory.path(),
        R"sh(
ulimit -f 1
printf ')sh" + session_of(loads_from(1, 40))
            + R"sh( ' | z ZEMBRIOL_LOG=log.csv > /dev/null
echo "status: $?"
)sh");
    EXPECT_NE(result.output.find("status: 74"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("could not be written to \"log.csv\" (File too large)"), std::string::npos)
        << result.output;
    auto const log = file_text(directory / "log.csv");
    EXPECT_LE(log.size(), 1024u);
    EXPECT_TRUE(whole_rows(log));
    // More than two rows means the header and at least two calculations went in before the limit
    // was met.
    EXPECT_GT(read_csv(log).size(), 2u);
}

TEST(LogFileRun, AnUnendedLastLineIsEndedBeforeTheNextRow)
{
    ScratchDirectory directory;
    // %b turns the \r\n after the header into a real line end, while the five fields after it get
    // none, as if a writer had stopped in the middle of a row.
    auto const result = run_shell(directory.path(),
        "printf '%b2026-01-01T00:00:00+00:00,tensile,66,66,1' '" + header.substr(0, header.size() - 2)
            + "\\r\\n' > log.csv\nprintf '" + session_of({ 777 })
            + " ' | z ZEMBRIOL_LOG=log.csv > /dev/null; echo \"status: $?\"\n");
    EXPECT_NE(result.output.find("status: 0"), std::string::npos) << result.output;
    auto const rows = read_csv(file_text(directory / "log.csv"));
    // The header, the half row and the new row. Had the line not been ended first, 777 would have
    // joined the half row and left two.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].size(), 5u);  // the half row stays as it was, on its own line
    EXPECT_EQ(rows[2].size(), columns);
    EXPECT_TRUE(row_holds(rows[2], "777"));
}

TEST(LogFileRun, TheLogAtThePathGetsTheRowsWhenItIsDeletedTruncatedOrMovedDuringARun)
{
    struct Case {
        char const* change;
        char const* moved_to;  // where the first rows are afterwards, if anywhere
    };
    // In turn: nothing left at the path, the same file emptied, the file under another name with
    // nothing in its place, and the same with a new empty file in its place.
    Case const cases[] = {
        { "rm log.csv", nullptr },
        { ": > log.csv", nullptr },
        { "mv log.csv old.csv", "old.csv" },
        { "mv log.csv old.csv && printf '' > log.csv", "old.csv" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.change);
        ScratchDirectory directory;
        // Descriptor 3 keeps the pipe open, so the program stays running between the two
        // calculations. The wait for two lines makes sure the header and the first row are in the
        // file before it is changed; otherwise 101 could land after the change. Closing descriptor
        // 3 ends the input.
        auto const result = run_shell(directory.path(),
            std::string(R"sh(
mkfifo in
z ZEMBRIOL_LOG=log.csv < in > /dev/null & program=$!
exec 3> in
printf ')sh") + session_of({ 101 }, false)
                + R"sh(' >&3
wait_for_lines 2 log.csv || echo "no first row"
)sh" + c.change + R"sh(
printf '1\r202\r1\r  X\r' >&3
exec 3>&-
wait $program; echo "status: $?"
)sh");
        EXPECT_NE(result.output.find("status: 0"), std::string::npos) << result.output;
        auto const log = file_text(directory / "log.csv");
        EXPECT_TRUE(whole_rows(log));
        auto const rows = read_csv(log);
        // The header and 202 alone: the file now at the path gets a header of its own, and the
        // first row is not written again.
        ASSERT_EQ(rows.size(), 2u) << log;
        EXPECT_TRUE(row_holds(rows[1], "202"));
        // Where the log was deleted or truncated the first row went with it, so it is looked for
        // only in a moved file.
        if (c.moved_to) {
            EXPECT_EQ(rows_holding(file_text(directory / c.moved_to), "101"), 1u);
        }
    }
}

TEST(LogFileRun, AnotherProgramsLockIsWaitedForABoundedTime)
{
    // The log made first outlives the first script, so the second locks the same file with 101
    // already in it.
    ScratchDirectory directory;
    // Held briefly: the row waits for it and goes in.
    auto const brief = run_shell(directory.path(),
        "printf '" + header.substr(0, header.size() - 2) + R"sh(\r\n' > log.csv
( flock 4; sleep 0.5 ) 4>> log.csv & sleep 0.1
printf ')sh" + session_of({ 101 })
            + R"sh( ' | z ZEMBRIOL_LOG=log.csv > /dev/null; echo "status: $?"
wait
)sh");
    // The 0.1 s pause lets the other process take its lock first, which leaves the program about
    // 0.4 s to wait.
    EXPECT_NE(brief.output.find("status: 0"), std::string::npos) << brief.output;
    EXPECT_EQ(rows_holding(file_text(directory / "log.csv"), "101"), 1u);

    // Held for good: the program ends all the same, and says so.
    auto const held = run_shell(directory.path(),
        R"sh(
exec 4>> log.csv; flock 4
start=$(date +%s)
printf ')sh" + session_of({ 202 })
            + R"sh( ' | z ZEMBRIOL_LOG=log.csv > /dev/null; echo "status: $?"
echo "took: $(( $(date +%s) - start ))"
)sh");
    EXPECT_NE(held.output.find("status: 74"), std::string::npos) << held.output;
    EXPECT_NE(held.output.find("1 row of the results log could not be written to \"log.csv\" (another program holds a "
                               "lock on it)"),
        std::string::npos)
        << held.output;
    auto const took = held.output.substr(held.output.find("took: ") + 6);
    // Whole seconds for the entire run, so the bound leaves room for a slow machine while still
    // catching a wait without end.
    EXPECT_LE(std::stoi(took), 10);
    EXPECT_EQ(rows_holding(file_text(directory / "log.csv"), "202"), 0u);
}

TEST(LogFileRun, AFileThatIsNotAResultsLogIsRefusedAtStart)
{
    ScratchDirectory directory;
    // The link leads to a copy of a real file of another kind, so the check must hold through a
    // link too, and cmp shows that the copy was not touched.
    auto const result = run_shell(directory.path(),
        R"sh(
cp /etc/passwd passwd; ln -s passwd link
printf 'a,b,c\r\n1,2,3\r\n' > other.csv
for log in link other.csv; do
    printf ')sh"
            + session_of({ 101 }) + R"sh( ' | z ZEMBRIOL_LOG=$log > /dev/null; echo "status: $?"
done
cmp passwd /etc/passwd && echo "passwd unchanged"
)sh");
    EXPECT_EQ(result.output.find("status: 0"), std::string::npos) << result.output;
    for (auto const* path : { "link", "other.csv" })
        EXPECT_NE(
            result.output.find(std::string("zembriol: ZEMBRIOL_LOG is \"") + path + "\"; it must be a results log"),
            std::string::npos)
            << result.output;
    // A message and a status for each of the two files, then the line from cmp: anything else
    // printed would make more than five.
    EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 5) << result.output;
    EXPECT_NE(result.output.find("status: 2\nzembriol"), std::string::npos);
    EXPECT_NE(result.output.find("passwd unchanged"), std::string::npos);
    EXPECT_EQ(file_text(directory / "other.csv"), "a,b,c\r\n1,2,3\r\n");
}

TEST(LogFileRun, APipeOrADescriptorGetsTheHeaderAndWholeRows)
{
    ScratchDirectory directory;
    auto const input = session_of({ 101, 202 });
    // In the second command 3>&1 must stand before > /dev/null, so that descriptor 3 gets the pipe
    // and not the null device. The pause after the first mkfifo lets its reader start. The one at
    // the end is for the cat of the process substitution, which nothing in the script waits for.
    auto const result = run_shell(directory.path(),
        "printf '" + input
            + " ' | z ZEMBRIOL_LOG=/dev/fd/3 3> fd.csv > /dev/null; echo \"descriptor: $?\"\n"
              "printf '"
            + input
            + " ' | z ZEMBRIOL_LOG=/dev/fd/3 3>&1 > /dev/null | cat > piped.csv; echo \"pipe: $?\"\n"
              "printf '"
            + input
            + " ' | z ZEMBRIOL_LOG=>(cat > substituted.csv) > /dev/null; echo \"substitution: $?\"\n"
              "mkfifo fifo; cat fifo > read.csv & reader=$!; sleep 0.1\n"
              "printf '"
            + input
            + " ' | z ZEMBRIOL_LOG=fifo > /dev/null; echo \"fifo: $?\"; wait $reader\n"
              "mkfifo unread; printf '"
            + input
            + " ' | z ZEMBRIOL_LOG=unread > /dev/null; echo \"unread: $?\"\n"
              "sleep 0.3\n");
    for (auto const* said : { "descriptor: 0", "pipe: 0", "substitution: 0", "fifo: 0", "unread: 2" })
        EXPECT_NE(result.output.find(said), std::string::npos) << said << "\n" << result.output;
    // Opening a named pipe for writing normally blocks until a reader comes; here the program must
    // end with a message instead.
    EXPECT_NE(result.output.find("zembriol: ZEMBRIOL_LOG is \"unread\"; it must be a results log (or a file to make "
                                 "one in) this program can append to, or a pipe with a reader (a pipe nothing reads "
                                 "yet)\n"),
        std::string::npos)
        << result.output;
    for (auto const* name : { "fd.csv", "piped.csv", "substituted.csv", "read.csv" }) {
        SCOPED_TRACE(name);
        auto const log = file_text(directory / name);
        EXPECT_TRUE(whole_rows(log));
        // The header and the two calculations.
        EXPECT_EQ(read_csv(log).size(), 3u);
        EXPECT_EQ(rows_holding(log, "202"), 1u);
    }
}

}
}
