#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "ground/log_file.h"

namespace zembriol {

// The results log on this machine: a file appended to (made when missing),
// or a pipe or other descriptor the caller holds open (/dev/fd/3, a
// process substitution).
//
// A file gets each row under an exclusive lock: the row goes at the end in
// as many writes as the disk takes, then fdatasync(2); a row the disk
// refuses part of (full, a file-size limit) is cut off again, so the file
// holds whole rows only. Under the lock a file found empty gets the header
// first, and one not ending in a line end gets a line end before the row.
// Before each row the path is looked at again: a file replaced or deleted
// under the program is left for the one at the path now.
//
// A pipe gets the header at start and each row in one write.
class AppendingLogFile final : public LogFile {
public:
    // Another program's lock is waited for this long, then the row is
    // left unwritten (to be tried again with the next row).
    static constexpr std::chrono::milliseconds default_lock_patience { 2000 };

    // Throws BadSetting (naming `setting`) for a path that cannot be
    // opened for appending now (a FIFO with no reader included), and for
    // a file that is not empty and does not begin with `header`.
    AppendingLogFile(std::string path, std::string header,
        std::chrono::milliseconds lock_patience = default_lock_patience, std::string const& setting = "ZEMBRIOL_LOG");
    ~AppendingLogFile() override;
    AppendingLogFile(AppendingLogFile const&) = delete;
    AppendingLogFile& operator=(AppendingLogFile const&) = delete;

    Appended append(std::string_view row) override;

private:
    std::string follow_path();
    Appended append_locked(std::string_view row);
    Appended append_to_stream(std::string_view row);

    std::string m_path;
    std::string m_header;
    std::chrono::milliseconds m_lock_patience;
    int m_fd { -1 };
    bool m_stream { false };
};

// The log ZEMBRIOL_LOG names, or none for an empty path.
// A refusal names `setting` (ZEMBRIOL_LOG, or the option that set it).
std::unique_ptr<LogFile> open_log_file(
    std::string const& path, std::string_view header, std::string const& setting = "ZEMBRIOL_LOG");

}
