#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/drawing.h"
#include "console/run_time_error_code.h"
#include "support/fake_host.h"

namespace zembriol::testing {

using Pixel = std::pair<int, int>;  // (x, y)
using Pixels = std::vector<Pixel>;

inline Pixels sorted(Pixels pixels)
{
    std::sort(pixels.begin(), pixels.end());
    pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
    return pixels;
}

// The pixels where two pages differ, ordered by x, then y.
inline Pixels changed_pixels(Page const& before, Page const& after)
{
    Pixels changed;
    if (before.pixels == after.pixels)
        return changed;
    for (std::size_t i = 0; i < before.pixels.size(); ++i) {
        if (before.pixels[i] != after.pixels[i])
            changed.emplace_back(static_cast<int>(i % page_width), static_cast<int>(i / page_width));
    }
    return sorted(std::move(changed));
}

// Every pixel of the page that is not colour 0, ordered by x, then y.
inline Pixels lit_pixels(Page const& page)
{
    static Page const blank {};
    return changed_pixels(blank, page);
}

// A Console on the graphics page, as the program has it after its first
// statement.
class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override { console.set_screen_mode(12); }

    Pixels lit() const { return lit_pixels(console.page()); }
    void clear() { console.clear_screen(); }

    FakeHost host;
    Console console { host };
};

}
