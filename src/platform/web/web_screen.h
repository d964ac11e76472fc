#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ground/page.h"
#include "platform/shared/text_selection.h"

namespace zembriol {

// The page as the canvas takes it: 640x480 RGBA bytes through the palette,
// converted again only when the page (or the selection drawn inverted over
// it, never into it) changed.
class WebScreen {
public:
    void open(Page const& page);
    void close();
    // Puts the page on the canvas if it changed since it was last put there.
    void present();
    // The selection must outlive the screen.
    void show_selection(TextSelection const& selection) { m_selection = &selection; }
    Page const* page() const { return m_page; }

private:
    void invert_selected();

    Page const* m_page { nullptr };
    std::vector<std::uint32_t> m_rgba = std::vector<std::uint32_t>(page_width * page_height);
    TextSelection const* m_selection { nullptr };
    bool m_presented { false };
    std::uint64_t m_presented_generation { 0 };
    unsigned m_presented_selection { 0 };
};

}
