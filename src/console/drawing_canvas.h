#pragma once

#include <algorithm>
#include <cstddef>

#include "console/canvas.h"

namespace zembriol::drawing {

// The pixels a drawing operation may write: the page seen through the clip
// rectangle (never wider than the page), and the rectangle around what was
// written, so that the page and its cells under it are marked changed once
// per operation, even when the operation fails part way. Made by Canvas::begin_drawing.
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
        if (!m_written)
            return;
        m_page.mark_pixels(m_written_xmin, m_written_ymin, m_written_xmax, m_written_ymax);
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
        written(x, x, y);
    }
    void plot_if_inside(int x, int y, ColorIndex color)
    {
        if (inside(x, y))
            plot(x, y, color);
    }

    // One row of the page, for the fill's scans (inside only).
    ColorIndex const* row(int y) const { return m_page.pixels.data() + static_cast<std::size_t>(y) * page_width; }
    void fill_run(int y, int first, int last, ColorIndex color)
    {
        auto* const line = m_page.pixels.data() + static_cast<std::size_t>(y) * page_width;
        std::fill(line + first, line + last + 1, color);
        written(first, last, y);
    }

private:
    // The rectangle around everything written grows to take in a run.
    void written(int x_first, int x_last, int y)
    {
        m_written = true;
        m_written_xmin = std::min(m_written_xmin, x_first);
        m_written_xmax = std::max(m_written_xmax, x_last);
        m_written_ymin = std::min(m_written_ymin, y);
        m_written_ymax = std::max(m_written_ymax, y);
    }

    Page& m_page;
    int m_xmin, m_ymin, m_xmax, m_ymax;
    bool m_written { false };
    int m_written_xmin { page_width }, m_written_ymin { page_height }, m_written_xmax { -1 }, m_written_ymax { -1 };
};

}
