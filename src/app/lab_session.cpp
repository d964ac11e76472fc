#include "app/lab_session.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/local_time.h"
#include "app/log_file.h"

namespace zembriol {

namespace {

std::unique_ptr<LogFile> open_log(LabSettings const& settings)
{
    if (settings.log_path.empty())
        return nullptr;
    return std::make_unique<PosixLogFile>(settings.log_path, ResultsLog::header(), settings.log_setting);
}

}

LabSession::LabSession(LabSettings const& settings)
    : LabSession(settings, open_log(settings))
{
}

LabSession::LabSession(LabSettings settings, std::unique_ptr<LogFile> file)
    : m_settings(std::move(settings))
    , m_file(std::move(file))
{
    if (m_file)
        m_log = std::make_unique<ResultsLog>(*m_file, iso_local_time_now);
}

int LabSession::finish(int status)
{
    if (!m_log || m_log->finish())
        return status;
    std::fprintf(stderr, "zembriol: %zu row%s of the results log could not be written to %s (%s)\n",
        m_log->unwritten_rows(), m_log->unwritten_rows() == 1 ? "" : "s", m_settings.log_path.c_str(),
        std::strerror(m_log->last_error() ? m_log->last_error() : EIO));
    return status != 0 ? status : unwritten_log_status;
}

}
