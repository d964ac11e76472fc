/*
 * Joins log rows into one offered text, making the header when the first row arrives.
 */
#include "platform/web/offered_log.h"

#include <utility>

namespace zembriol {

OfferedLog::OfferedLog(std::function<std::string()> make_header)
    : m_make_header(std::move(make_header))
{
}

LogFile::Appended OfferedLog::append(std::string_view row)
{
    if (!m_started)
        m_text.append(m_make_header());
    // Set after the header is made, so a maker that throws is called again.
    m_started = true;
    m_text.append(row);
    return { true, {} };
}

}
