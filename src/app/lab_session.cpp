#include "app/lab_session.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/local_time.h"
#include "app/log_file.h"
#include "ground/bad_setting.h"

namespace zembriol {

namespace {

// Rows appended under another header (other units, another decimal mark,
// an older layout of the columns) would sit in the wrong columns: a file
// that already has a whole first line must have this run's header.
void check_existing_header(std::string const& path, std::string const& header, std::string const& setting)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return;
    std::ifstream in(path, std::ios::binary);
    std::string first_line;
    if (!std::getline(in, first_line) || in.eof())
        return;
    if (first_line + "\n" != header)
        throw BadSetting(setting, path,
            "a new or empty file, or one whose header row is this run's (the same units, decimal mark and columns)");
}

std::unique_ptr<LogFile> open_log(LabSettings const& settings)
{
    if (settings.log_path.empty())
        return nullptr;
    auto const header = ResultsLog::header(settings.units, settings.decimal_mark);
    check_existing_header(settings.log_path, header, settings.log_setting);
    return std::make_unique<PosixLogFile>(settings.log_path, header, settings.log_setting);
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
        m_log = std::make_unique<ResultsLog>(*m_file, local_time_now, m_settings.decimal_mark);
}

int LabSession::finish(int status)
{
    if (status == 0 && m_errors.reported > 0)
        status = after_error_status;
    if (!m_log || m_log->finish())
        return status;
    std::fprintf(stderr, "zembriol: %zu row%s of the results log could not be written to %s (%s)\n",
        m_log->unwritten_rows(), m_log->unwritten_rows() == 1 ? "" : "s", m_settings.log_path.c_str(),
        std::strerror(m_log->last_error() ? m_log->last_error() : EIO));
    return status != 0 ? status : unwritten_log_status;
}

}
