#include "platform/shared/appending_log_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

#include "ground/bad_setting.h"

namespace zembriol {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds lock_retry { 10 };

std::string reason(int error) { return std::strerror(error); }

[[noreturn]] void refuse(std::string const& setting, std::string const& path, std::string const& why)
{
    throw BadSetting(setting, path,
        "a results log (or a file to make one in) this program can append to, or a pipe with a reader (" + why + ")");
}

bool same_file(struct stat const& a, struct stat const& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A descriptor closed with its owner unless released.
class Descriptor {
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    Descriptor(Descriptor const&) = delete;
    Descriptor& operator=(Descriptor const&) = delete;

    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

int open_retrying(std::string const& path, int flags)
{
    int fd = -1;
    do
        fd = open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// The log's path opened for appending without waiting: a FIFO with no
// reader fails (ENXIO) rather than blocking. A regular file is opened for
// reading too, so that its first line and its end can be looked at.
struct OpenedLog {
    int fd { -1 };
    bool stream { false };
    int error { 0 };
};

OpenedLog open_log_path(std::string const& path)
{
    Descriptor probe(open_retrying(path, O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK));
    struct stat status { };
    if (probe.get() < 0 || fstat(probe.get(), &status) != 0)
        return { -1, false, errno };
    if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode) || S_ISCHR(status.st_mode)) {
        // Rows then wait for a slow reader rather than being refused.
        fcntl(probe.get(), F_SETFL, fcntl(probe.get(), F_GETFL) & ~O_NONBLOCK);
        return { probe.release(), true, 0 };
    }
    if (!S_ISREG(status.st_mode))
        return { -1, false, EINVAL };
    Descriptor file(open_retrying(path, O_RDWR | O_APPEND | O_NONBLOCK));
    struct stat reopened { };
    if (file.get() < 0 || fstat(file.get(), &reopened) != 0)
        return { -1, false, errno };
    if (!same_file(status, reopened))
        return { -1, false, EAGAIN };
    return { file.release(), false, 0 };
}

std::string opening_problem(int error)
{
    if (error == ENXIO)
        return "a pipe nothing reads yet";
    if (error == EINVAL)
        return "neither a regular file nor a pipe";
    return reason(error);
}

// Reads `size` bytes at `offset`; fewer at the end of the file.
std::string read_at(int fd, off_t offset, std::size_t size)
{
    std::string bytes(size, '\0');
    std::size_t got = 0;
    while (got < size) {
        auto const n = pread(fd, bytes.data() + got, size - got, offset + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

bool is_empty(int fd)
{
    struct stat status { };
    return fstat(fd, &status) == 0 && status.st_size == 0;
}

// An empty file, or one whose first line is the header: a results log.
bool holds_a_log(int fd, std::string_view header) { return is_empty(fd) || read_at(fd, 0, header.size()) == header; }

// Every byte, in as many writes as it takes; 0, or the errno of the write
// that failed.
int write_all(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        auto const written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return ENOSPC;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// An exclusive lock on the file while it lives, waited for a bounded time.
class BoundedLock {
public:
    BoundedLock(int fd, std::chrono::milliseconds patience)
    {
        auto const give_up = Clock::now() + patience;
        for (;;) {
            if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
                m_fd = fd;
                return;
            }
            if (errno == EINTR)
                continue;
            if (errno != EWOULDBLOCK || Clock::now() >= give_up) {
                m_error = errno;
                return;
            }
            std::this_thread::sleep_for(lock_retry);
        }
    }
    ~BoundedLock()
    {
        if (m_fd >= 0)
            flock(m_fd, LOCK_UN);
    }
    BoundedLock(BoundedLock const&) = delete;
    BoundedLock& operator=(BoundedLock const&) = delete;

    bool held() const { return m_fd >= 0; }
    std::string problem() const
    {
        return m_error == EWOULDBLOCK ? "another program holds a lock on it" : reason(m_error);
    }

private:
    int m_fd { -1 };
    int m_error { 0 };
};

}

AppendingLogFile::AppendingLogFile(
    std::string path, std::string header, std::chrono::milliseconds lock_patience, std::string const& setting)
    : m_path(std::move(path))
    , m_header(std::move(header))
    , m_lock_patience(lock_patience)
{
    auto const opened = open_log_path(m_path);
    if (opened.fd < 0)
        refuse(setting, m_path, opening_problem(opened.error));
    m_fd = opened.fd;
    m_stream = opened.stream;
    if (m_stream) {
        if (int const error = write_all(m_fd, m_header); error != 0) {
            close(m_fd);
            refuse(setting, m_path, reason(error));
        }
        return;
    }
    if (!holds_a_log(m_fd, m_header)) {
        close(m_fd);
        refuse(setting, m_path, "its first line is not the header of a results log");
    }
    // A new log gets its header now if it can; else the first row puts it.
    BoundedLock const lock(m_fd, m_lock_patience);
    if (lock.held() && is_empty(m_fd))
        append_locked({});
}

AppendingLogFile::~AppendingLogFile()
{
    if (m_fd >= 0)
        close(m_fd);
}

LogFile::Appended AppendingLogFile::append(std::string_view row)
{
    if (m_stream)
        return append_to_stream(row);
    if (auto problem = follow_path(); !problem.empty())
        return { false, std::move(problem) };
    BoundedLock const lock(m_fd, m_lock_patience);
    if (!lock.held())
        return { false, lock.problem() };
    return append_locked(row);
}

// When the path no longer names the file held open (deleted, or replaced
// by another), the file at the path now becomes the log. Empty, or what
// keeps the row from the file at the path.
std::string AppendingLogFile::follow_path()
{
    struct stat at_path { };
    struct stat held { };
    if (stat(m_path.c_str(), &at_path) == 0 && fstat(m_fd, &held) == 0 && same_file(at_path, held))
        return {};
    auto const opened = open_log_path(m_path);
    if (opened.fd < 0)
        return opening_problem(opened.error);
    if (opened.stream || !holds_a_log(opened.fd, m_header)) {
        close(opened.fd);
        return "the file now at that path is not a results log";
    }
    close(m_fd);
    m_fd = opened.fd;
    return {};
}

// With the lock held: the header first on an empty file, a line end first
// on a file whose last line was left unended, then the row; cut back to
// where it began when any of that did not go in.
LogFile::Appended AppendingLogFile::append_locked(std::string_view row)
{
    struct stat status { };
    if (fstat(m_fd, &status) != 0)
        return { false, reason(errno) };
    auto const start = status.st_size;
    std::string bytes;
    if (start == 0)
        bytes = m_header;
    else if (read_at(m_fd, start - 1, 1) != "\n")
        bytes = "\r\n";
    bytes += row;
    int error = write_all(m_fd, bytes);
    if (error == 0 && fdatasync(m_fd) != 0)
        error = errno;
    if (error == 0)
        return { true, {} };
    while (ftruncate(m_fd, start) != 0 && errno == EINTR) { }
    return { false, reason(error) };
}

LogFile::Appended AppendingLogFile::append_to_stream(std::string_view row)
{
    if (int const error = write_all(m_fd, row); error != 0)
        return { false, reason(error) };
    return { true, {} };
}

std::unique_ptr<LogFile> open_log_file(std::string const& path, std::string_view header, std::string const& setting)
{
    if (path.empty())
        return nullptr;
    return std::make_unique<AppendingLogFile>(
        path, std::string(header), AppendingLogFile::default_lock_patience, setting);
}

}
