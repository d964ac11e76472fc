#include "platform/web/web_screen.h"

#include "platform/shared/palette_words.h"
#include "platform/web/web_bridge.h"

namespace zembriol {

void WebScreen::open(Page const& page)
{
    m_page = &page;
    m_presented = false;
}

void WebScreen::close()
{
    m_page = nullptr;
    web::present(nullptr);
}

void WebScreen::present()
{
    if (!m_page || (m_presented && m_page->generation == m_presented_generation))
        return;
    auto const colours = palette_words(m_page->palette, PixelOrder::abgr);
    for (std::size_t i = 0; i < m_rgba.size(); ++i)
        m_rgba[i] = colours[m_page->pixels[i] & 0x0F];
    web::present(reinterpret_cast<std::uint8_t const*>(m_rgba.data()));
    m_presented = true;
    m_presented_generation = m_page->generation;
}

}
