// The window's minimum size under a window manager (openbox), which
// enforces what the window's WM_NORMAL_HINTS ask for.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <thread>

#include "page_window_fixture.h"

namespace zembriol {
namespace {

using namespace std::chrono_literals;

class WindowMinimumSizeTest : public testing::PageWindowTest {
protected:
    WindowMinimumSizeTest()
        : PageWindowTest(1366, 768)
    {
    }

    void SetUp() override
    {
        PageWindowTest::SetUp();
        if (!server_ready())
            return;
        if (!testing::command_output("command -v openbox >/dev/null 2>&1"))
            GTEST_FAIL() << "openbox is missing (Debian package openbox)";
        // openbox runs its start-up command once it manages windows; a
        // window made before then can wait for ever for its map.
        auto const started
            = std::filesystem::temp_directory_path() / ("zembriol-openbox-" + std::to_string(getpid()) + "-started");
        std::filesystem::remove(started);
        auto const startup = "touch '" + started.string() + "'";
        m_manager = fork();
        ASSERT_GE(m_manager, 0);
        if (m_manager == 0) {
            int const quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 1);
            dup2(quiet, 2);
            execlp("openbox", "openbox", "--sm-disable", "--startup", startup.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int attempt = 0; attempt < 200; ++attempt) {
            if (std::filesystem::exists(started)) {
                std::filesystem::remove(started);
                return;
            }
            std::this_thread::sleep_for(50ms);
        }
        FAIL() << "openbox did not start";
    }

    void TearDown() override
    {
        if (m_manager > 0) {
            kill(m_manager, SIGTERM);
            waitpid(m_manager, nullptr, 0);
        }
        PageWindowTest::TearDown();
    }

    // The window's size as the X server has it.
    std::pair<int, int> window_size()
    {
        auto const geometry = xdotool("getwindowgeometry " + std::to_string(m_window));
        std::smatch match;
        if (!std::regex_search(geometry, match, std::regex("Geometry: (\\d+)x(\\d+)")))
            return { 0, 0 };
        return { std::stoi(match[1]), std::stoi(match[2]) };
    }

    pid_t m_manager { -1 };
};

TEST_F(WindowMinimumSizeTest, TheWindowManagerKeepsThePageSizeAsTheLeast)
{
    open_window();
    auto const hints = testing::command_output(
        "DISPLAY=" + display() + " xprop -id " + std::to_string(m_window) + " WM_NORMAL_HINTS");
    ASSERT_TRUE(hints);
    EXPECT_NE(hints->find("minimum size: 640 by 480"), std::string::npos) << *hints;
    // A drag of the border to 400x300 stops at the minimum.
    xdotool("windowsize " + std::to_string(m_window) + " 400 300");
    pump_until([] { return false; }, 500ms);
    EXPECT_EQ(window_size(), (std::pair { 640, 480 }));
    // Full screen and back rewrite the hints: the minimum holds after them too.
    for (int toggle = 0; toggle < 2; ++toggle) {
        xdotool("windowfocus --sync " + std::to_string(m_window));
        xdotool("key alt+Return");
        pump_until([&] { return m_keys.take_keystroke().has_value(); });
    }
    pump_until([] { return false; }, 300ms);
    xdotool("windowsize " + std::to_string(m_window) + " 400 300");
    pump_until([] { return false; }, 500ms);
    auto const [width, height] = window_size();
    EXPECT_GE(width, 640);
    EXPECT_GE(height, 480);
}

}
}
