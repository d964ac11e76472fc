/*
 * Draws a page of palette indices into an SDL window. open makes the window, renderer and texture;
 * present then converts the page into the texture if it or the selection changed, scales it into
 * the current layout and shows it. The generations last converted and m_redraw decide whether
 * there is anything to do, so whatever spoils the picture has to set m_redraw or clear
 * m_converted. A failure to make the window, renderer or page texture leaves the window closed,
 * and open may be tried again.
 */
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

// The window's first size: the page as large as the scale lets it be in
// the display's usable area.
SDL_Point first_window_size(WindowScale scale)
{
    SDL_Rect usable {};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return { page_width, page_height };
    // Only the height gives up room. In a usable area of 2560x1440 the whole scale opens at
    // 1280x960, since 1376 / 480 rounds down to 2; a factor of 3 would fill the height and leave
    // no room for the title bar.
    return initial_window_size(usable.w, usable.h - frame_allowance, scale);
}

}

int page_scale_fitting(int width, int height)
{
    // The tighter side decides: 1920x1080 gives min(3, 2) = 2. An area smaller than the page
    // divides to 0, which is raised to 1.
    return std::max(1, std::min(width / page_width, height / page_height));
}

SDL_Point initial_window_size(int usable_width, int usable_height, WindowScale scale)
{
    auto const layout = page_layout(usable_width, usable_height, scale);
    if (layout.width < page_width)
        return { page_width, page_height };
    return { layout.width, layout.height };
}

WindowScreen::~WindowScreen() { close(); }

bool WindowScreen::open(Page const& page)
{
    // Only the pointer is kept, so the page must live as long as it is shown here. This comes
    // before the test for an open window, so a second call still takes the page it is given.
    m_page = &page;
    if (m_window)
        return true;
    auto const size = first_window_size(m_scale);
    m_window = SDL_CreateWindow(window_title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window)
        return false;
    show_icon();
    // No vertical sync is asked for; present keeps the pace itself through refresh_interval.
    m_renderer = SDL_CreateRenderer(m_window, -1, 0);
    if (!m_renderer || !make_texture()) {
        close();
        return false;
    }
    // Asked for once the renderer is made: making it may replace the X
    // window, and the new one would not carry the size hint.
    SDL_SetWindowMinimumSize(m_window, page_width, page_height);
    m_redraw = true;
    m_covering_screen = false;
    // A time left from an earlier window would hold back the first present of this one.
    m_last_present.reset();
    return true;
}

// The title bar and the task switcher show the icon; a window whose icon
// cannot be made works all the same.
void WindowScreen::show_icon()
{
    if (m_icon.empty())
        return;
    // The surface borrows m_icon's pixels without copying them, one byte per pixel, so the pitch
    // equals the width. SDL_FreeSurface leaves them alone.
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
    if (m_whole)
        SDL_DestroyTexture(m_whole);
    m_whole = nullptr;
    m_whole_factor = 0;
    // The new texture holds no picture yet, so the page must be converted again even if its
    // generation has not moved.
    m_converted = false;
    return true;
}

// Textures go before their renderer, because SDL frees a renderer's textures with it and their
// pointers would then be stale. Clearing every pointer lets close run twice, as when the
// destructor follows a failed open.
void WindowScreen::close()
{
    if (m_whole)
        SDL_DestroyTexture(m_whole);
    m_whole = nullptr;
    m_whole_factor = 0;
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
    // A window already covering the screen goes back the same way, even if a window manager has
    // started since; otherwise the place saved in m_windowed would not be restored.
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
        // An unknown display index, which SDL gives as negative, counts as display 0. If the
        // bounds cannot be read, the window is left as it was.
        if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(m_window), 0), &screen) != 0)
            return;
        // Saved before the border, position and size change below, or the way back would lead to
        // the covering size.
        SDL_GetWindowPosition(m_window, &m_windowed.x, &m_windowed.y);
        SDL_GetWindowSize(m_window, &m_windowed.w, &m_windowed.h);
        SDL_SetWindowBordered(m_window, SDL_FALSE);
        SDL_SetWindowPosition(m_window, screen.x, screen.y);
        SDL_SetWindowSize(m_window, screen.w, screen.h);
        m_covering_screen = true;
    }
    m_redraw = true;
}

PageLayout WindowScreen::current_layout() const
{
    int width = 0, height = 0;
    if (!m_renderer || SDL_GetRendererOutputSize(m_renderer, &width, &height) != 0)
        return page_layout(page_width, page_height, m_scale);
    return page_layout(width, height, m_scale);
}

PagePoint WindowScreen::page_point_at(int x, int y) const
{
    int window_width = 0, window_height = 0, width = 0, height = 0;
    if (!m_window || !m_renderer || SDL_GetRendererOutputSize(m_renderer, &width, &height) != 0)
        return { x, y };
    SDL_GetWindowSize(m_window, &window_width, &window_height);
    // Mouse events count in the window's own units, which a high-density
    // screen makes larger than its pixels.
    double const across = window_width > 0 ? static_cast<double>(width) / window_width : 1.0;
    double const down = window_height > 0 ? static_cast<double>(height) / window_height : 1.0;
    // The half aims at the middle of the unit. With a window 640 wide and an output of 1280,
    // across is 2, and x = 10 becomes 21.0, the middle of output pixels 20 and 21.
    return page_point(page_layout(width, height, m_scale), (x + 0.5) * across, (y + 0.5) * down);
}

SDL_Texture* WindowScreen::whole_scaled(int factor)
{
    if (m_whole && m_whole_factor == factor)
        return m_whole;
    if (m_whole)
        SDL_DestroyTexture(m_whole);
    m_whole = SDL_CreateTexture(
        m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, page_width * factor, page_height * factor);
    // On failure the factor returns to 0 and the next call tries again; draw_page meanwhile
    // filters the page directly.
    m_whole_factor = m_whole ? factor : 0;
    if (m_whole)
        SDL_SetTextureScaleMode(m_whole, SDL_ScaleModeLinear);
    return m_whole;
}

void WindowScreen::draw_page(PageLayout const& layout)
{
    SDL_Rect const target { layout.x, layout.y, layout.width, layout.height };
    if (!layout.smoothed) {
        SDL_SetTextureScaleMode(m_texture, SDL_ScaleModeNearest);
        SDL_RenderCopy(m_renderer, m_texture, nullptr, &target);
        return;
    }
    // Square blocks at the whole factor first, so that only the rest is
    // filtered and every edge stays sharp but for one pixel.
    SDL_Texture* whole = layout.whole_factor > 1 ? whole_scaled(layout.whole_factor) : nullptr;
    // At 1600x1200 with the fit scale, the page first goes to 1280x960 in square blocks, then by
    // 1.25 with linear filtering. The target must be set back to the window before the second
    // copy, which reads from that texture.
    if (whole && SDL_SetRenderTarget(m_renderer, whole) == 0) {
        SDL_SetTextureScaleMode(m_texture, SDL_ScaleModeNearest);
        SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
        SDL_SetRenderTarget(m_renderer, nullptr);
        SDL_RenderCopy(m_renderer, whole, nullptr, &target);
        return;
    }
    SDL_SetTextureScaleMode(m_texture, SDL_ScaleModeLinear);
    SDL_RenderCopy(m_renderer, m_texture, nullptr, &target);
}

HostTime WindowScreen::refresh_interval() const
{
    SDL_DisplayMode mode {};
    int rate = fallback_refresh_rate;
    int const display = SDL_GetWindowDisplayIndex(m_window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        rate = mode.refresh_rate;
    // In microseconds, rounded down: 60 Hz gives 16666.
    return HostTime { 1000000 / rate };
}

std::optional<HostTime> WindowScreen::present(HostTime now, Pace pace)
{
    if (!m_window || !m_page)
        return std::nullopt;
    bool const changed = needs_conversion();
    if (!changed && !m_redraw)
        return std::nullopt;
    if (pace == Pace::refresh && m_last_present) {
        // With the last present at 100000 and 60 Hz, a call at 110000 returns 116666. Nothing is
        // converted or cleared before that, so changes made while waiting are shown together in
        // one later present.
        auto const allowed = *m_last_present + refresh_interval();
        if (now < allowed)
            return allowed;
    }
    if (changed)
        convert_page();
    // The whole output is cleared each time, since the page may not cover it and SDL does not keep
    // the old picture after a present.
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    draw_page(current_layout());
    SDL_RenderPresent(m_renderer);
    m_redraw = false;
    m_last_present = now;
    return std::nullopt;
}

bool WindowScreen::needs_conversion() const
{
    unsigned const selection = m_selection ? m_selection->generation() : 0;
    return !m_converted || m_page->generation != m_converted_generation || selection != m_converted_selection;
}

bool WindowScreen::up_to_date() const { return m_window && m_page && !needs_conversion() && !m_redraw; }

void WindowScreen::convert_page()
{
    void* pixels = nullptr;
    int pitch = 0;
    // m_converted and the stored generations stay as they were, so the next present tries the
    // conversion again.
    if (SDL_LockTexture(m_texture, nullptr, &pixels, &pitch) != 0)
        return;
    auto const colours = palette_words(m_page->palette, PixelOrder::argb);
    for (int y = 0; y < page_height; ++y) {
        // The pitch counts bytes and may be more than four times page_width, so the row is found
        // in bytes before the cast.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
        auto const* source = &m_page->pixels[static_cast<std::size_t>(y * page_width)];
        for (int x = 0; x < page_width; ++x)
            row[x] = colours[source[x] & 0x0F];
        invert_selected(row, y);
    }
    SDL_UnlockTexture(m_texture);
    m_converted_generation = m_page->generation;
    m_converted_selection = m_selection ? m_selection->generation() : 0;
    m_converted = true;
}

// Selected cells shown inverted, as terminals show them; the page itself keeps its pixels.
void WindowScreen::invert_selected(std::uint32_t* row, int y) const
{
    if (!m_selection || m_selection->empty())
        return;
    // Selection rows and columns count from 1: the first cell_height lines are row 1, and column 1
    // starts at x = 0. The XOR below flips the colour and leaves alpha alone, so 0xFF0000AA
    // becomes 0xFFFFFF55.
    int const text_row = y / cell_height + 1;
    for (int column = 1; column <= grid_columns; ++column) {
        if (!m_selection->contains(text_row, column))
            continue;
        for (int x = (column - 1) * cell_width; x < column * cell_width; ++x)
            row[x] ^= 0x00FFFFFFu;
    }
}

}
