#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/results_log.h"

namespace zembriol {

// A log file on the disk, opened for appending (made when missing). Each
// append is one write(2) on a descriptor opened with O_APPEND, then
// fdatasync(2).
class PosixLogFile final : public LogFile {
public:
    // Opens the file and writes `header` when it is empty, under an
    // exclusive lock so that two programs starting together write it once.
    // Throws BadSetting (naming `setting`) when it cannot be opened for
    // appending.
    PosixLogFile(std::string const& path, std::string_view header, std::string_view setting = "ZEMBRIOL_LOG");
    ~PosixLogFile() override;
    PosixLogFile(PosixLogFile const&) = delete;
    PosixLogFile& operator=(PosixLogFile const&) = delete;

    Appended append(std::string_view bytes) override;

private:
    int m_fd { -1 };
};

}
