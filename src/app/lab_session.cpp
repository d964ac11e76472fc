/*
 * Ties the results log to one run and settles the exit status at its end. Without a file no log is
 * made, and only counted errors can change the status.
 */
#include "app/lab_session.h"

#include <cstdio>

#include "app/local_time.h"
#include "ground/bad_setting.h"

namespace zembriol {

LabSession::LabSession(LabSettings settings, std::unique_ptr<LogFile> file)
    : m_settings(std::move(settings))
    , m_file(std::move(file))
{
    if (m_file)
        m_log = std::make_unique<ResultsLog>(*m_file, local_time_now, m_settings.decimal_mark);
}

int LabSession::finish(int status)
{
    // Only 0 is replaced, so an earlier failure keeps its status; with unwritten rows as well, the
    // result is 1, not 74.
    if (status == 0 && m_errors.reported > 0)
        status = after_error_status;
    if (!m_log || m_log->finish())
        return status;
    std::fprintf(stderr, "zembriol: %zu row%s of the results log could not be written to \"%s\" (%s)\n",
        m_log->unwritten_rows(), m_log->unwritten_rows() == 1 ? "" : "s", shown_value(m_settings.log_path).c_str(),
        shown_value(m_log->last_problem()).c_str());
    return status != 0 ? status : unwritten_log_status;
}

}
