#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ground/page.h"

namespace zembriol {

// The page as the canvas takes it: 640x480 RGBA bytes through the palette,
// converted again only when the page changed.
class WebScreen {
public:
    void open(Page const& page);
    void close();
    // Puts the page on the canvas if it changed since it was last put there.
    void present();

private:
    Page const* m_page { nullptr };
    std::vector<std::uint32_t> m_rgba = std::vector<std::uint32_t>(page_width * page_height);
    bool m_presented { false };
    std::uint64_t m_presented_generation { 0 };
};

}
