// The results log's file on the disk under random trouble: writes cut short
// by a file-size limit at any byte, an unended line left by another writer,
// the file emptied or deleted, a lock held elsewhere. Whatever happens, the
// file is the header and whole rows, each row that was reported written is
// there once, and one reported unwritten left nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include "ground/bad_setting.h"
#include "platform/shared/appending_log_file.h"
#include "platform/shared/signal_watch.h"

namespace zembriol {
namespace {

namespace fs = std::filesystem;

std::string const header = "time,value,note\r\n";

struct ScratchFile {
    ScratchFile()
    {
        auto pattern = (fs::temp_directory_path() / "zembriol-log-file-XXXXXX").string();
        directory = mkdtemp(pattern.data());
        path = directory / "log.csv";
    }
    ~ScratchFile() { fs::remove_all(directory); }

    std::string text() const
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream contents;
        contents << in.rdbuf();
        return contents.str();
    }
    void add(std::string const& bytes) const { std::ofstream(path, std::ios::binary | std::ios::app) << bytes; }

    fs::path directory;
    fs::path path;
};

// Writes past `bytes` in all fail (EFBIG) while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        limit.rlim_cur = std::min(bytes, m_saved.rlim_max);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }
    FileSizeLimit(FileSizeLimit const&) = delete;
    FileSizeLimit& operator=(FileSizeLimit const&) = delete;

private:
    rlimit m_saved {};
};

std::string random_row(std::mt19937& random, int number)
{
    std::uniform_int_distribution<int> length(0, 200);
    std::string note(static_cast<std::size_t>(length(random)), 'x');
    for (auto& c : note)
        c = static_cast<char>('a' + random() % 26);
    return "2026-12-25T10:00:00+00:00," + std::to_string(number) + "," + note + "\r\n";
}

TEST(AppendingLogFile, IsAlwaysTheHeaderAndWholeRowsUnderRandomTrouble)
{
    report_write_faults_as_errors();  // a write past the limit fails, as in the program
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        ScratchFile file;
        AppendingLogFile log(file.path.string(), header, std::chrono::milliseconds(0));
        std::string expected = header;  // what the file must hold
        for (int step = 0; step < 300; ++step) {
            auto const action = random() % 10;
            bool const exists = fs::exists(file.path);
            if (action == 0 && exists) {
                file.add("half a row");  // another writer that stopped mid-row
                expected += "half a row";
            } else if (action == 1 && exists) {
                fs::resize_file(file.path, 0);
                expected.clear();
            } else if (action == 2 && exists) {
                fs::remove(file.path);
                expected.clear();
            } else {
                auto const row = random_row(random, step);
                auto const size = static_cast<rlim_t>(expected.size());
                // Room for none, some or all of what this append writes.
                auto const room
                    = random() % 3 == 0 ? RLIM_INFINITY : size + random() % (row.size() + header.size() + 3);
                LogFile::Appended appended;
                {
                    FileSizeLimit const limit(room);
                    appended = log.append(row);
                }
                if (appended.written) {
                    if (expected.empty())
                        expected = header;
                    else if (!expected.ends_with("\n"))
                        expected += "\r\n";
                    expected += row;
                } else
                    EXPECT_EQ(appended.problem, "File too large");
            }
            ASSERT_EQ(file.text(), expected) << "after step " << step;
        }
    }
}

TEST(AppendingLogFile, ALockHeldElsewhereIsWaitedForABoundedTime)
{
    ScratchFile file;
    AppendingLogFile log(file.path.string(), header, std::chrono::milliseconds(100));
    int const other = open(file.path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX), 0);
    auto const start = std::chrono::steady_clock::now();
    auto const refused = log.append("1\r\n");
    auto const waited = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(refused.written);
    EXPECT_EQ(refused.problem, "another program holds a lock on it");
    EXPECT_GE(waited, std::chrono::milliseconds(100));
    EXPECT_LT(waited, std::chrono::seconds(2));
    flock(other, LOCK_UN);
    close(other);
    EXPECT_TRUE(log.append("2\r\n").written);
    EXPECT_EQ(file.text(), header + "2\r\n");
}

TEST(AppendingLogFile, AFileThatDoesNotBeginWithTheHeaderIsRefused)
{
    ScratchFile file;
    for (auto const* contents : { "root:x:0:0:root:/root:/bin/bash\n", "time,value\r\n", "t" }) {
        SCOPED_TRACE(contents);
        std::ofstream(file.path, std::ios::binary) << contents;
        EXPECT_THROW(AppendingLogFile(file.path.string(), header), BadSetting);
        EXPECT_EQ(file.text(), contents);
    }
    std::ofstream(file.path, std::ios::binary) << header << "1\r\n";
    EXPECT_NO_THROW(AppendingLogFile(file.path.string(), header));
}

}
}
