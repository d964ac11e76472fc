#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>

#include "ground/host.h"
#include "ground/indexed_image.h"
#include "ground/page.h"

namespace zembriol {

// The window that shows the page: 640x480 square pixels at the largest
// whole factor that fits, centred on black; in a window smaller than the
// page (it is asked to be no smaller, but a tiling window manager may make
// it so) scaled down smoothly to fit. The page stays colour indices;
// it is converted through the palette into the texture only when its
// generation moved, and presented at most once per display refresh. The
// window carries the icon it is given (none when it is empty).
class WindowScreen {
public:
    explicit WindowScreen(IndexedImage icon = {})
        : m_icon(std::move(icon))
    {
    }
    ~WindowScreen();
    WindowScreen(WindowScreen const&) = delete;
    WindowScreen& operator=(WindowScreen const&) = delete;

    // False when the window, its renderer or its texture cannot be made.
    bool open(Page const& page);
    void close();
    bool is_open() const { return m_window != nullptr; }
    std::uint32_t window_id() const;

    // Presents the page when it changed or the window needs drawing again,
    // unless a present was less than one display refresh ago: then returns
    // the time from which it may. At once, it presents whatever the time.
    enum class Pace { refresh, at_once };
    std::optional<HostTime> present(HostTime now, Pace pace = Pace::refresh);
    // The window was uncovered or resized: draw it again.
    void redraw() { m_redraw = true; }
    // The renderer lost its textures: make the texture again.
    void textures_lost();
    // Full screen and back. With no window manager to carry the request
    // out, the window itself is made to cover the screen, without borders.
    void toggle_fullscreen();
    // The window shows the page as it stands: nothing is left to present.
    bool up_to_date() const;

private:
    bool make_texture();
    void show_icon();
    void convert_page();
    HostTime refresh_interval() const;
    // Whole factors where the page fits, smooth scaling where it does not.
    void fit_page();
    void toggle_covering_screen();

    IndexedImage m_icon;
    SDL_Window* m_window { nullptr };
    SDL_Renderer* m_renderer { nullptr };
    SDL_Texture* m_texture { nullptr };
    Page const* m_page { nullptr };
    std::uint64_t m_converted_generation { 0 };
    bool m_converted { false };
    bool m_redraw { true };
    bool m_scaled_down { false };
    bool m_covering_screen { false };
    SDL_Rect m_windowed {};  // where the window stood before it covered the screen
    std::optional<HostTime> m_last_present;
};

// The largest whole factor at which the page fits in an area.
int page_scale_fitting(int width, int height);

}
