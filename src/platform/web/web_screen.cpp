/*
 * Turns the open page's palette indexes into 32-bit pixels, inverts the selected cells in that
 * copy and hands it to the canvas. The page is borrowed by pointer from open to close. Generation
 * counters of page and selection decide whether a present has work to do.
 */
#include "platform/web/web_screen.h"

#include "platform/shared/palette_words.h"
#include "platform/web/web_bridge.h"

namespace zembriol {

void WebScreen::open(Page const& page)
{
    m_page = &page;
    // A newly opened page is drawn even if its generation equals the last one presented.
    m_presented = false;
}

void WebScreen::close()
{
    m_page = nullptr;
    web::present(nullptr);
}

void WebScreen::present()
{
    unsigned const selection = m_selection ? m_selection->generation() : 0;
    if (!m_page || (m_presented && m_page->generation == m_presented_generation && selection == m_presented_selection))
        return;
    auto const colours = palette_words(m_page->palette, PixelOrder::abgr);
    for (std::size_t i = 0; i < m_rgba.size(); ++i)
        m_rgba[i] = colours[m_page->pixels[i] & 0x0F];
    invert_selected();
    web::present(reinterpret_cast<std::uint8_t const*>(m_rgba.data()));
    m_presented = true;
    m_presented_generation = m_page->generation;
    m_presented_selection = selection;
}

// Selected cells inverted, as terminals show them.
void WebScreen::invert_selected()
{
    if (!m_selection || m_selection->empty())
        return;
    for (int row = 1; row <= grid_rows; ++row) {
        for (int column = 1; column <= grid_columns; ++column) {
            if (!m_selection->contains(row, column))
                continue;
            for (int y = (row - 1) * cell_height; y < row * cell_height; ++y) {
                auto* pixel = &m_rgba[static_cast<std::size_t>(y * page_width + (column - 1) * cell_width)];
                // Flips red, green and blue; alpha, the top byte, stays as it was.
                for (int x = 0; x < cell_width; ++x)
                    pixel[x] ^= 0x00FFFFFFu;
            }
        }
    }
}

}
