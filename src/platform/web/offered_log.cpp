#include "platform/web/offered_log.h"

namespace zembriol {

OfferedLog::OfferedLog(std::string header)
    : m_header(std::move(header))
{
}

LogFile::Appended OfferedLog::append(std::string_view row)
{
    if (!m_started)
        m_text.append(m_header);
    m_started = true;
    m_text.append(row);
    return { true, {} };
}

}
