#pragma once

#include <optional>
#include <string_view>

namespace zembriol {

// How the window scales the page: by the largest whole factor that fits
// (the default), or to the largest size that fits, sharp as it can be.
enum class WindowScale { whole, fit };

// ZEMBRIOL_SCALE's value: "whole" (or empty) or "fit", in any letter case; nullopt for anything else.
std::optional<WindowScale> window_scale_named(std::string_view name);

// Where the page stands in an area of the window (pixels): centred, 4:3.
// The page is first scaled up by `whole_factor` with square blocks; when
// `smoothed`, that picture is then scaled down to the rectangle with linear
// filtering. For the fit scale the factor is the whole one just above the
// fitting size, so the filter shrinks by less than half and no edge is
// softer than one pixel; a page larger than the area is shrunk from 1x.
struct PageLayout {
    int x { 0 };
    int y { 0 };
    int width { 0 };
    int height { 0 };
    int whole_factor { 1 };
    bool smoothed { false };
    bool operator==(PageLayout const&) const = default;
};

PageLayout page_layout(int width, int height, WindowScale scale);

// A point of the area (pixels) as a point of the page; may lie off the page.
struct PagePoint {
    int x { 0 };
    int y { 0 };
};
PagePoint page_point(PageLayout const& layout, double x, double y);

}
