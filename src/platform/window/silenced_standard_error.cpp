/*
 * Swaps descriptor 2 for /dev/null, keeping a duplicate to put back; if a step fails, standard
 * error stays as it was.
 */
#include "platform/window/silenced_standard_error.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace zembriol {

SilencedStandardError::SilencedStandardError()
{
    std::fflush(stderr);
    int const null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0)
        return;
    // From 3 up, clear of the standard descriptors.
    m_saved = fcntl(2, F_DUPFD_CLOEXEC, 3);
    if (m_saved >= 0 && dup2(null, 2) < 0) {
        close(m_saved);
        m_saved = -1;
    }
    close(null);
}

SilencedStandardError::~SilencedStandardError()
{
    if (m_saved < 0)
        return;
    std::fflush(stderr);
    dup2(m_saved, 2);
    close(m_saved);
}

}
