#include "platform/window/page_layout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "ground/page.h"

namespace zembriol {

std::optional<WindowScale> window_scale_named(std::string_view name)
{
    // Choices are taken in any letter case, as every setting's are.
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.empty() || lower == "whole")
        return WindowScale::whole;
    if (lower == "fit")
        return WindowScale::fit;
    return std::nullopt;
}

PageLayout page_layout(int width, int height, WindowScale scale)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    double const fitting = std::min(static_cast<double>(width) / page_width, static_cast<double>(height) / page_height);
    int const whole = static_cast<int>(std::floor(fitting));
    PageLayout layout;
    if (whole >= 1 && scale == WindowScale::whole) {
        layout.whole_factor = whole;
        layout.width = page_width * whole;
        layout.height = page_height * whole;
    } else {
        // One factor up from the whole one, so that the filter only ever
        // scales down by less than half: every edge then falls within one
        // pixel of the window.
        layout.whole_factor = std::max(static_cast<int>(std::ceil(fitting)), 1);
        // The side that limits the page fills the area exactly.
        bool const height_limits = static_cast<double>(width) / page_width >= static_cast<double>(height) / page_height;
        layout.width = height_limits ? static_cast<int>(std::lround(page_width * fitting)) : width;
        layout.height = height_limits ? height : static_cast<int>(std::lround(page_height * fitting));
        layout.smoothed = layout.width != page_width * layout.whole_factor;
    }
    layout.x = (width - layout.width) / 2;
    layout.y = (height - layout.height) / 2;
    return layout;
}

PagePoint page_point(PageLayout const& layout, double x, double y)
{
    double const px = (x - layout.x) * page_width / layout.width;
    double const py = (y - layout.y) * page_height / layout.height;
    return { static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py)) };
}

}
