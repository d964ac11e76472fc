/*
 * Opens the printer file for appending and ties its descriptor to a shared owner that closes it.
 */
#include "platform/shared/printer_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "ground/bad_setting.h"

namespace zembriol {

PrinterFile::~PrinterFile()
{
    if (m_fd >= 0)
        close(m_fd);
}

int open_printer_file(std::string const& path)
{
    int fd = -1;
    // A signal can interrupt the open before it completes; it is then tried again.
    do
        fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    while (fd < 0 && errno == EINTR);
    // Open now, the echo may wait for a slow reader like any writer.
    if (fd >= 0)
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::shared_ptr<PrinterFile> open_printer_at_start(std::string_view setting, std::string const& path)
{
    if (path.empty())
        return nullptr;
    // errno from this open chooses the reason below, so no other call may come between them.
    int const fd = open_printer_file(path);
    if (fd < 0) {
        // ENXIO is how a non-blocking, write-only open reports a FIFO without a reader.
        std::string const reason = errno == ENXIO ? "a pipe nothing reads yet" : std::strerror(errno);
        throw BadSetting(std::string(setting) + " is \"" + shown_value(path)
            + "\", which cannot be opened for appending (" + reason + "); it must be a file the program may write");
    }
    return std::make_shared<PrinterFile>(fd);
}

}
