#include "app/log_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ground/bad_setting.h"

namespace zembriol {

namespace {

[[noreturn]] void refuse(std::string_view setting, std::string const& path, int error)
{
    throw BadSetting(
        setting, path, std::string("a regular file this program can append to (") + std::strerror(error) + ")");
}

// Holds an exclusive lock on the file while it lives.
class FileLock {
public:
    explicit FileLock(int fd)
        : m_fd(fd)
    {
        while (flock(m_fd, LOCK_EX) != 0 && errno == EINTR) { }
    }
    ~FileLock() { flock(m_fd, LOCK_UN); }
    FileLock(FileLock const&) = delete;
    FileLock& operator=(FileLock const&) = delete;

private:
    int m_fd;
};

}

PosixLogFile::PosixLogFile(std::string const& path, std::string_view header, std::string_view setting)
{
    // O_NONBLOCK: a FIFO with no reader is refused at once rather than
    // waited for; on a regular file it changes nothing.
    m_fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666);
    if (m_fd < 0)
        refuse(setting, path, errno);
    // Only a regular file gives whole rows to every program appending to it.
    struct stat status { };
    int const error = fstat(m_fd, &status) != 0 ? errno : S_ISREG(status.st_mode) ? 0 : EINVAL;
    if (error != 0) {
        close(m_fd);
        refuse(setting, path, error);
    }
    FileLock const lock(m_fd);
    if (fstat(m_fd, &status) == 0 && status.st_size == 0) {
        auto const appended = append(header);
        if (appended.bytes != header.size()) {
            close(m_fd);
            refuse(setting, path, appended.error ? appended.error : EIO);
        }
    }
}

PosixLogFile::~PosixLogFile()
{
    if (m_fd >= 0)
        close(m_fd);
}

LogFile::Appended PosixLogFile::append(std::string_view bytes)
{
    for (;;) {
        auto const written = write(m_fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return { 0, errno };
        int const error = static_cast<std::size_t>(written) == bytes.size() ? 0 : ENOSPC;
        fdatasync(m_fd);
        return { static_cast<std::size_t>(written), error };
    }
}

}
