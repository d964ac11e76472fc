#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace zembriol {

// The printer file's descriptor, open for appending (created if missing),
// closed with the last owner.
class PrinterFile {
public:
    explicit PrinterFile(int fd)
        : m_fd(fd)
    {
    }
    ~PrinterFile();
    PrinterFile(PrinterFile const&) = delete;
    PrinterFile& operator=(PrinterFile const&) = delete;

    int fd() const { return m_fd; }

private:
    int m_fd;
};

// Opens the printer file at start, as the printer echo will use it: a
// file that cannot be opened for appending now (a FIFO with no reader
// included: it is never waited for) is a bad setting, found before
// anything is shown rather than at the first echoed character. Throws
// BadSetting naming the setting, the path and the reason. An empty path
// (no printer attached) gives none.
std::shared_ptr<PrinterFile> open_printer_at_start(std::string_view setting, std::string const& path);

// How the printer echo opens the file: created if missing, appended to,
// never waited for. -1 with errno set when it cannot be.
int open_printer_file(std::string const& path);

}
