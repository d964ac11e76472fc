#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "console/drawing_internal.h"
#include "ground/bit_cast.h"
#include "ground/run_time_error.h"

namespace zembriol::drawing {

namespace {

// A painted stretch of one row, with the neighbouring row still to examine.
struct Run {
    std::int16_t y;
    std::int16_t left;
    std::int16_t length;
    std::int16_t direction;  // -1: the row above, +1: the row below
};
static_assert(sizeof(Run) == sizeof(std::uint64_t));

// First in, first out, holding at most `capacity` pending runs; running out
// of room (or of memory) is "Out of memory". A ring that grows by doubling
// up to the capacity, so that a small fill takes little memory. A run is
// kept as one word: the run just queued is often the next one taken, and a
// whole-word store is read back at once, where four narrow stores under one
// wide load would stall it.
class RunQueue {
public:
    explicit RunQueue(std::size_t capacity)
        : m_capacity(capacity)
    {
        if (m_capacity == 0)
            throw RunTimeError(error_code::out_of_memory, FailingStep("fill: queue size"));
        grow();  // the first block now, so that no memory fails the fill before it paints
    }

    void push(Run run)
    {
        if (m_count == m_runs.size())
            grow();
        auto slot = m_first + m_count;
        m_runs[slot < m_runs.size() ? slot : slot - m_runs.size()] = bit_cast<std::uint64_t>(run);
        ++m_count;
    }

    bool empty() const { return m_count == 0; }

    Run pop()
    {
        auto run = bit_cast<Run>(m_runs[m_first]);
        if (++m_first == m_runs.size())
            m_first = 0;
        --m_count;
        return run;
    }

private:
    void grow()
    {
        if (m_count >= m_capacity)
            throw RunTimeError(error_code::out_of_memory, FailingStep("fill: queue full"));
        std::size_t size = std::min(m_capacity, std::max<std::size_t>(64, 2 * m_runs.size()));
        std::vector<std::uint64_t> runs;
        try {
            runs.resize(size);
        } catch (std::bad_alloc const&) {
            throw RunTimeError(error_code::out_of_memory, FailingStep("fill: queue memory"));
        }
        std::rotate_copy(
            m_runs.begin(), m_runs.begin() + static_cast<std::ptrdiff_t>(m_first), m_runs.end(), runs.begin());
        m_runs = std::move(runs);
        m_first = 0;
    }

    std::vector<std::uint64_t> m_runs;
    std::size_t m_first { 0 };
    std::size_t m_count { 0 };
    std::size_t m_capacity;
};

// A work list of runs, not recursion per pixel: one fill may cover all
// 307,200 pixels of the page. Each run is painted whole, and rows are
// scanned with memchr rather than pixel by pixel where it matters.
class FloodFill {
public:
    FloodFill(ClippedPage& canvas, ColorIndex paint, ColorIndex border, FillLimits limits)
        : m_canvas(canvas)
        , m_paint(paint)
        , m_border(border)
        , m_queue(limits.queue_capacity)
    {
    }

    void run(PixelPoint seed)
    {
        if (!m_canvas.inside(seed.x, seed.y))
            return;
        auto const* row = m_canvas.row(seed.y);
        if (row[seed.x] == m_border)
            return;
        int left = stretch_start(row, seed.x);
        int right = stretch_end(row, seed.x);
        m_canvas.fill_run(seed.y, left, right, m_paint);
        Run seed_run { seed.y, static_cast<std::int16_t>(left), static_cast<std::int16_t>(right - left + 1), +1 };
        m_queue.push(seed_run);
        seed_run.direction = -1;
        examine(seed_run);
        while (!m_queue.empty())
            examine(m_queue.pop());
    }

private:
    // The row next to `from` in its direction, over the positions under it.
    void examine(Run from)
    {
        int const y = from.y + from.direction;
        if (y < m_canvas.ymin() || y > m_canvas.ymax())
            return;
        auto const* row = m_canvas.row(y);
        int const first_position = from.left;
        int const last_position = from.left + from.length - 1;
        int x = next_non_border(row, first_position, last_position);
        while (x <= last_position) {
            int start = x == first_position ? stretch_start(row, x) : x;
            int end = stretch_end(row, x);
            if (!all_painted(row, start, end)) {
                m_canvas.fill_run(y, start, end, m_paint);
                queue(y, start, end, from.direction);
                if (start < first_position - 1)
                    queue(y, start, first_position - 1, -from.direction);
                if (end > last_position + 1)
                    queue(y, last_position + 1, end, -from.direction);
            }
            x = next_non_border(row, end + 1, last_position);
        }
    }

    void queue(int y, int first, int last, int direction)
    {
        m_queue.push({ static_cast<std::int16_t>(y), static_cast<std::int16_t>(first),
            static_cast<std::int16_t>(last - first + 1), static_cast<std::int16_t>(direction) });
    }

    // The first x of the non-border stretch through x, going left.
    int stretch_start(ColorIndex const* row, int x) const
    {
        while (x > m_canvas.xmin() && row[x - 1] != m_border)
            --x;
        return x;
    }

    // The last x of the non-border stretch through x, going right.
    int stretch_end(ColorIndex const* row, int x) const
    {
        auto count = static_cast<std::size_t>(m_canvas.xmax() - x + 1);
        auto const* found = static_cast<ColorIndex const*>(std::memchr(row + x, m_border, count));
        return found ? static_cast<int>(found - row) - 1 : m_canvas.xmax();
    }

    // The first non-border x in x ... last, or last + 1 when there is none.
    int next_non_border(ColorIndex const* row, int x, int last) const
    {
        while (x <= last && row[x] == m_border)
            ++x;
        return x;
    }

    bool all_painted(ColorIndex const* row, int first, int last) const
    {
        for (int x = first; x <= last; ++x) {
            if (row[x] != m_paint)
                return false;
        }
        return true;
    }

    ClippedPage& m_canvas;
    ColorIndex m_paint;
    ColorIndex m_border;
    RunQueue m_queue;
};

}

void fill_region(ClippedPage& canvas, PixelPoint seed, ColorIndex paint, ColorIndex border, FillLimits limits)
{
    FloodFill(canvas, paint, border, limits).run(seed);
}

}
