/*
 * Hands each appended piece on with its text's id, label and file name, keeping no copy here.
 */
#include "platform/web/offered_text.h"

#include "ground/page_text.h"
#include "platform/web/web_bridge.h"

namespace zembriol {

OfferedText::OfferedText(std::string id, std::string label, std::string file_name)
    : m_id(std::move(id))
    , m_label(std::move(label))
    , m_file_name(std::move(file_name))
{
}

void OfferedText::append(std::string_view utf8) { web::offer_text(m_id, m_label, m_file_name, utf8); }

std::string printed_utf8(std::uint8_t byte)
{
    // 0x0A stays one byte; 0x20 and up go through cp437_to_utf8.
    if (byte < 0x20)
        return std::string(1, static_cast<char>(byte));
    return cp437_to_utf8(byte);
}

}
