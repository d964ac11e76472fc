#pragma once

#include <cstdint>

#include "ground/page.h"
#include "platform/shared/page_text_mirror.h"

namespace zembriol {

// The page's text beside the canvas, for screen readers: the rows in an
// element off screen, and what is new on the page in a polite live region.
class WebTextMirror {
public:
    void open(Page const& page) { m_page = &page; }
    void close();
    // Brings the text up to date if the page changed since the last look.
    void present();
    // Whether a page is open that has had no text yet.
    bool first_due() const { return m_page && !m_presented; }

private:
    Page const* m_page { nullptr };
    PageTextMirror m_mirror;
    bool m_presented { false };
    std::uint64_t m_presented_generation { 0 };
};

}
