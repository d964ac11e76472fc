/*
 * Reads a whole key script into memory without blocking for good on a silent pipe.
 * read_key_script_file builds a ScriptReader, whose constructor opens the descriptor and whose
 * read_all loops over non-blocking reads until the end, sleeping in poll when nothing has arrived.
 * A failed open, read or wait ends in fail, which throws KeyScriptError.
 */
#include "platform/headless/key_script_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ground/bad_setting.h"
#include "platform/headless/key_script.h"

namespace zembriol {

namespace {

using Clock = std::chrono::steady_clock;

class ScriptReader {
public:
    explicit ScriptReader(std::string const& path)
        : m_path(path)
    {
        // O_NONBLOCK: a FIFO opens at once, whether anything writes to it or not.
        do
            m_fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        while (m_fd < 0 && errno == EINTR);
        if (m_fd < 0)
            fail(std::strerror(errno));
        struct stat status { };
        m_pipe = fstat(m_fd, &status) == 0 && S_ISFIFO(status.st_mode);
    }
    ~ScriptReader() { close(m_fd); }
    ScriptReader(ScriptReader const&) = delete;
    ScriptReader& operator=(ScriptReader const&) = delete;

    std::string read_all()
    {
        // Fixed once for the whole read, so waits add up: after 1500 ms of silence, 500 ms are
        // left for all that follows.
        auto const give_up = Clock::now() + key_script_pipe_patience;
        std::string text;
        char block[4096];
        for (;;) {
            auto const got = read(m_fd, block, sizeof block);
            if (got > 0) {
                // Checked before appending: exactly 1048576 bytes pass, one more throws. This also
                // bounds a source that never runs dry, since the deadline is looked at only when a
                // read would block.
                if (text.size() + static_cast<std::size_t>(got) > key_script_limit)
                    fail("longer than " + std::to_string(key_script_limit / 1024)
                        + " KiB, the most a key script may hold");
                text.append(block, static_cast<std::size_t>(got));
                continue;
            }
            if (got == 0)
                break;
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                fail(std::strerror(errno));
            wait_for_more(give_up);
        }
        // A FIFO without a writer reads as ended at once, so no bytes is an error here, while an
        // empty regular file gives empty text.
        if (m_pipe && text.empty())
            fail("a pipe nothing writes to");
        return text;
    }

private:
    void wait_for_more(Clock::time_point give_up)
    {
        auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(give_up - Clock::now()).count();
        pollfd readable { m_fd, POLLIN, 0 };
        // A poll cut short by a signal returns -1 and passes, so read_all reads again and comes
        // back with less time left.
        if (left <= 0 || (poll(&readable, 1, static_cast<int>(left)) == 0))
            fail("a pipe that did not end within " + std::to_string(key_script_pipe_patience.count()) + " ms");
    }

    [[noreturn]] void fail(std::string const& why) const
    {
        throw KeyScriptError(shown_value(m_path) + ": cannot read the key script: " + why);
    }

    std::string const& m_path;
    int m_fd { -1 };
    bool m_pipe { false };
};

}

std::string read_key_script_file(std::string const& path)
{
    ScriptReader reader(path);
    return reader.read_all();
}

}
