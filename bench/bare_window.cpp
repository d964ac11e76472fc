// The yardstick of the window start-up measurement: a bare SDL program that
// does the work of zembriol's first frame and ends: a 640x480 window titled
// like zembriol's, a renderer with the same logical size and whole-number
// scale, a streaming ARGB texture, one page of colour indices converted
// into it through a 16-colour table, and one present. With the argument
// "wait" it then waits in SDL_WaitEvent until its window is closed: the
// yardstick of the window's idle measurement. With "keys" (its window then
// titled BARE) each key pressed flips one text cell, row 22 column 45, and
// the whole page is converted and presented again, as zembriol does for a
// typed character: the yardstick of the window's key measurement.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

constexpr int width = 640;
constexpr int height = 480;

std::vector<std::uint8_t> first_page()
{
    std::vector<std::uint8_t> page(static_cast<std::size_t>(width * height));
    for (std::size_t i = 0; i < page.size(); ++i)
        page[i] = static_cast<std::uint8_t>((i / 7) % 16);
    return page;
}

bool show_page(SDL_Renderer* renderer, SDL_Texture* texture, std::vector<std::uint8_t> const& page)
{
    std::array<std::uint32_t, 16> colours {};
    for (std::uint32_t i = 0; i < colours.size(); ++i)
        colours[i] = 0xFF000000u | (i * 0x101010u);

    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0)
        return false;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
        for (int x = 0; x < width; ++x)
            row[x] = colours[page[static_cast<std::size_t>(y * width + x)] & 0x0F];
    }
    SDL_UnlockTexture(texture);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    return true;
}

}

// Blocks in SDL's event wait until the window closes or SDL quits; with
// `redraw_on_keys`, each key press flips a cell and shows the page again.
void wait_until_closed(
    SDL_Renderer* renderer, SDL_Texture* texture, std::vector<std::uint8_t>& page, bool redraw_on_keys)
{
    SDL_Event event {};
    while (SDL_WaitEvent(&event) == 1) {
        if (event.type == SDL_QUIT)
            return;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)
            return;
        if (redraw_on_keys && event.type == SDL_KEYDOWN) {
            for (int y = 21 * 16; y < 22 * 16; ++y) {
                for (int x = 44 * 8; x < 45 * 8; ++x)
                    page[static_cast<std::size_t>(y * width + x)] ^= 0x0F;
            }
            show_page(renderer, texture, page);
        }
    }
}

int main(int argc, char** argv)
{
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    auto page = first_page();
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    std::string_view const mode = argc > 1 ? argv[1] : "";
    int status = 1;
    SDL_Window* window = SDL_CreateWindow(mode == "keys" ? "BARE" : "ZEMBRIOL", SDL_WINDOWPOS_CENTERED,
        SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    SDL_Texture* texture = renderer
        ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height)
        : nullptr;
    if (texture && SDL_RenderSetLogicalSize(renderer, width, height) == 0
        && SDL_RenderSetIntegerScale(renderer, SDL_TRUE) == 0 && show_page(renderer, texture, page))
        status = 0;
    if (status == 0 && (mode == "wait" || mode == "keys"))
        wait_until_closed(renderer, texture, page, mode == "keys");
    if (texture)
        SDL_DestroyTexture(texture);
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (window)
        SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}
