#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "ground/font.h"
#include "ground/page.h"
#include "ground/page_cells.h"
#include "keyboard/pc_keyboard.h"
#include "platform/window/window_host.h"
#include "private_x_server_test.h"
#include "third_party_leaks.h"
#include "x_server.h"
#include "xwd_image.h"

namespace zembriol::testing {

// The window host showing a page of the test's, under a private X server
// of the given size.
class PageWindowTest : public PrivateXServerTest {
protected:
    PageWindowTest(int width, int height, WindowScale scale = WindowScale::whole)
        : PrivateXServerTest(width, height)
        , m_scale(scale)
    {
    }

    void SetUp() override
    {
        PrivateXServerTest::SetUp();
        if (!server_ready())
            return;
        setenv("DISPLAY", display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    void TearDown() override
    {
        keep_display_libraries_loaded();
        m_host.reset();
        m_page.reset();
        m_server.reset();
    }

    // The host showing a blank page: the window is open and mapped.
    void open_window(IndexedImage icon = {})
    {
        m_host = make_window_host({}, std::move(icon), m_scale);
        ASSERT_TRUE(m_host) << "no window host on " << display();
        m_page = std::make_unique<Page>();
        m_host->show_graphics_page(*m_page);
        auto const window = find_program_window(display(), std::chrono::seconds { 10 });
        ASSERT_TRUE(window) << "the window did not appear";
        m_window = *window;
    }

    // Lets the host wait in short steps until `done` holds or time runs out.
    bool pump_until(std::function<bool()> const& done, std::chrono::milliseconds timeout = std::chrono::seconds { 5 })
    {
        auto const give_up = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            if (std::chrono::steady_clock::now() > give_up)
                return false;
            m_keys.wait_for_event(*m_host, m_host->now() + std::chrono::milliseconds { 20 });
        }
        return true;
    }

    // A grab of the window once it has the given size; nullopt (and why) if it never had.
    std::optional<XwdImage> grab_at(int width, int height, std::string& problem)
    {
        std::optional<XwdImage> image;
        pump_until([&] {
            problem.clear();
            image = grab_window(display(), m_window, problem);
            if (image && (image->width != width || image->height != height))
                problem = "the window is " + std::to_string(image->width) + "x" + std::to_string(image->height);
            return image && problem.empty();
        });
        if (!problem.empty())
            image.reset();
        return image;
    }

    // Text in the font's glyphs, from a cell on (rows and columns from 1).
    void put_text(int row, int column, std::string_view text, ColorIndex colour = 7)
    {
        for (unsigned char code : text)
            paint_glyph(*m_page, row, column++, vga_font()[code], colour);
        m_page->touch();
    }

    std::unique_ptr<HostBase> m_host;
    std::unique_ptr<Page> m_page;
    PcKeyboard m_keys;  // fed by the host's waits, as the program's Keyboard feeds it
    unsigned long m_window { 0 };

private:
    WindowScale m_scale;
};

}
