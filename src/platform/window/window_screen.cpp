#include "platform/window/window_screen.h"

#include <algorithm>
#include <vector>

#include "platform/shared/palette_words.h"
#include "platform/window/window_x11.h"

namespace zembriol {

namespace {

constexpr char const* window_title = "ZEMBRIOL";
// Room left around the window for its frame and title bar.
constexpr int frame_allowance = 64;
constexpr int fallback_refresh_rate = 60;

// The window's first size: the page at the largest whole factor that fits
// the display's usable area.
int initial_scale()
{
    SDL_Rect usable {};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return 1;
    return page_scale_fitting(usable.w, usable.h - frame_allowance);
}

}

int page_scale_fitting(int width, int height)
{
    return std::max(1, std::min(width / page_width, height / page_height));
}

WindowScreen::~WindowScreen() { close(); }

bool WindowScreen::open(Page const& page)
{
    m_page = &page;
    if (m_window)
        return true;
    int const scale = initial_scale();
    m_window = SDL_CreateWindow(window_title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, page_width * scale,
        page_height * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window)
        return false;
    SDL_SetWindowMinimumSize(m_window, page_width, page_height);
    show_icon();
    m_renderer = SDL_CreateRenderer(m_window, -1, 0);
    if (!m_renderer || SDL_RenderSetLogicalSize(m_renderer, page_width, page_height) != 0
        || SDL_RenderSetIntegerScale(m_renderer, SDL_TRUE) != 0 || !make_texture()) {
        close();
        return false;
    }
    m_redraw = true;
    m_scaled_down = false;
    m_covering_screen = false;
    m_last_present.reset();
    return true;
}

// The title bar and the task switcher show the icon; a window whose icon
// cannot be made works all the same.
void WindowScreen::show_icon()
{
    if (m_icon.empty())
        return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        m_icon.pixels.data(), m_icon.width, m_icon.height, 8, m_icon.width, SDL_PIXELFORMAT_INDEX8);
    if (!surface)
        return;
    std::vector<SDL_Color> colours;
    for (auto const& entry : m_icon.palette)
        colours.push_back({ entry.red, entry.green, entry.blue, SDL_ALPHA_OPAQUE });
    if (SDL_SetPaletteColors(surface->format->palette, colours.data(), 0, static_cast<int>(colours.size())) == 0)
        SDL_SetWindowIcon(m_window, surface);
    SDL_FreeSurface(surface);
}

bool WindowScreen::make_texture()
{
    if (m_texture)
        SDL_DestroyTexture(m_texture);
    m_texture
        = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, page_width, page_height);
    if (!m_texture)
        return false;
    SDL_SetTextureScaleMode(m_texture, m_scaled_down ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    m_converted = false;
    return true;
}

void WindowScreen::close()
{
    if (m_texture)
        SDL_DestroyTexture(m_texture);
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    if (m_window)
        SDL_DestroyWindow(m_window);
    m_texture = nullptr;
    m_renderer = nullptr;
    m_window = nullptr;
    m_converted = false;
}

std::uint32_t WindowScreen::window_id() const { return m_window ? SDL_GetWindowID(m_window) : 0; }

void WindowScreen::textures_lost()
{
    if (m_renderer && !make_texture())
        close();
    m_redraw = true;
}

void WindowScreen::toggle_fullscreen()
{
    if (!m_window)
        return;
    if (m_covering_screen || !window_manager_running(m_window)) {
        toggle_covering_screen();
        return;
    }
    bool const fullscreen = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(m_window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    m_redraw = true;
}

void WindowScreen::toggle_covering_screen()
{
    if (m_covering_screen) {
        SDL_SetWindowBordered(m_window, SDL_TRUE);
        SDL_SetWindowSize(m_window, m_windowed.w, m_windowed.h);
        SDL_SetWindowPosition(m_window, m_windowed.x, m_windowed.y);
        m_covering_screen = false;
    } else {
        SDL_Rect screen {};
        if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(m_window), 0), &screen) != 0)
            return;
        SDL_GetWindowPosition(m_window, &m_windowed.x, &m_windowed.y);
        SDL_GetWindowSize(m_window, &m_windowed.w, &m_windowed.h);
        SDL_SetWindowBordered(m_window, SDL_FALSE);
        SDL_SetWindowPosition(m_window, screen.x, screen.y);
        SDL_SetWindowSize(m_window, screen.w, screen.h);
        m_covering_screen = true;
    }
    m_redraw = true;
}

void WindowScreen::fit_page()
{
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &width, &height) != 0)
        return;
    bool const smaller = width < page_width || height < page_height;
    if (smaller == m_scaled_down)
        return;
    m_scaled_down = smaller;
    // Integer scaling would round a factor below 1 down to nothing and cut the page.
    SDL_RenderSetIntegerScale(m_renderer, smaller ? SDL_FALSE : SDL_TRUE);
    SDL_SetTextureScaleMode(m_texture, smaller ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

HostTime WindowScreen::refresh_interval() const
{
    SDL_DisplayMode mode {};
    int rate = fallback_refresh_rate;
    int const display = SDL_GetWindowDisplayIndex(m_window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        rate = mode.refresh_rate;
    return HostTime { 1000000 / rate };
}

std::optional<HostTime> WindowScreen::present(HostTime now, Pace pace)
{
    if (!m_window || !m_page)
        return std::nullopt;
    bool const changed = !m_converted || m_page->generation != m_converted_generation;
    if (!changed && !m_redraw)
        return std::nullopt;
    if (pace == Pace::refresh && m_last_present) {
        auto const allowed = *m_last_present + refresh_interval();
        if (now < allowed)
            return allowed;
    }
    if (changed)
        convert_page();
    fit_page();
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
    SDL_RenderPresent(m_renderer);
    m_redraw = false;
    m_last_present = now;
    return std::nullopt;
}

bool WindowScreen::up_to_date() const
{
    return m_window && m_page && m_converted && m_page->generation == m_converted_generation && !m_redraw;
}

void WindowScreen::convert_page()
{
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(m_texture, nullptr, &pixels, &pitch) != 0)
        return;
    auto const colours = palette_words(m_page->palette, PixelOrder::argb);
    for (int y = 0; y < page_height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
        auto const* source = &m_page->pixels[static_cast<std::size_t>(y * page_width)];
        for (int x = 0; x < page_width; ++x)
            row[x] = colours[source[x] & 0x0F];
    }
    SDL_UnlockTexture(m_texture);
    m_converted_generation = m_page->generation;
    m_converted = true;
}

}
