#pragma once

#include <algorithm>
#include <cstddef>

#include "console/canvas.h"

namespace zembriol::drawing {

// The pixels a drawing operation may write: the page seen through the clip
// rectangle (never wider than the page), and a note of whether anything was
// written, so that the page is marked changed once per operation, even when
// the operation fails part way. Made by Canvas::begin_drawing.
class ClippedPage {
public:
    ClippedPage(Page& page, ClipRect clip)
        : m_page(page)
    {
        m_xmin = std::max<int>(clip.xmin, 0);
        m_ymin = std::max<int>(clip.ymin, 0);
        m_xmax = std::min<int>(clip.xmax, page_width - 1);
        m_ymax = std::min<int>(clip.ymax, page_height - 1);
    }
    ClippedPage(ClippedPage const&) = delete;
    ClippedPage& operator=(ClippedPage const&) = delete;
    ~ClippedPage()
    {
        if (m_written)
            m_page.touch();
    }

    int xmin() const { return m_xmin; }
    int ymin() const { return m_ymin; }
    int xmax() const { return m_xmax; }
    int ymax() const { return m_ymax; }
    bool empty() const { return m_xmin > m_xmax || m_ymin > m_ymax; }
    bool inside(int x, int y) const { return x >= m_xmin && x <= m_xmax && y >= m_ymin && y <= m_ymax; }

    // The caller has clipped: (x, y) is inside.
    void plot(int x, int y, ColorIndex color)
    {
        m_page.at(x, y) = color;
        m_written = true;
    }
    void plot_if_inside(int x, int y, ColorIndex color)
    {
        if (inside(x, y))
            plot(x, y, color);
    }

    // One row of the page, for the fill's scans and runs (inside only).
    ColorIndex* row(int y) { return m_page.pixels.data() + static_cast<std::size_t>(y) * page_width; }
    void fill_run(int y, int first, int last, ColorIndex color)
    {
        std::fill(row(y) + first, row(y) + last + 1, color);
        m_written = true;
    }

private:
    Page& m_page;
    int m_xmin, m_ymin, m_xmax, m_ymax;
    bool m_written { false };
};

}
