// Paste in the window of the built program, under a private X server: the
// middle button types the primary selection and the right button the
// clipboard, both set by xclip. The results log shows what arrived.
#include <algorithm>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "support/csv_reader.h"
#include "support/run_binary.h"
#include "x_server.h"

namespace zembriol {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using testing::BinaryResult;
using testing::BinaryRun;
using testing::PrivateXServer;

class WindowPasteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!PrivateXServer::installed())
            GTEST_SKIP() << "Xvfb is not installed";
        if (!testing::command_output("command -v xclip >/dev/null 2>&1"))
            GTEST_SKIP() << "xclip is not installed";
        m_server = std::make_unique<PrivateXServer>(800, 600);
        ASSERT_TRUE(m_server->running()) << "no private X server could be started";
        m_log = fs::temp_directory_path() / ("zembriol-paste-" + std::to_string(getpid()) + ".csv");
        m_bell = fs::temp_directory_path() / ("zembriol-paste-" + std::to_string(getpid()) + ".bell");
        fs::remove(m_log);
        fs::remove(m_bell);
    }

    void TearDown() override
    {
        m_server.reset();
        fs::remove(m_log);
        fs::remove(m_bell);
    }

    std::string x_command(std::string const& command) const { return "DISPLAY=" + m_server->display() + " " + command; }

    // xclip serves the selection from the background until the X server goes.
    void set_selection(char const* selection, std::string const& text)
    {
        auto const file = fs::temp_directory_path() / ("zembriol-paste-" + std::to_string(getpid()) + ".txt");
        std::ofstream(file, std::ios::binary) << text;
        ASSERT_TRUE(testing::command_output(
            x_command("xclip -selection " + std::string(selection) + " -i '" + file.string() + "' >/dev/null 2>&1")));
        fs::remove(file);
    }

    // The program in its window; once the window is up, BUTTON is clicked
    // on it. The run, which the pasted keys end.
    BinaryResult run_and_click(int button)
    {
        BinaryRun run;
        run.environment = { { "ZEMBRIOL_DISPLAY", "window" }, { "DISPLAY", m_server->display() },
            { "SDL_VIDEODRIVER", "x11" }, { "ZEMBRIOL_LOG", m_log.string() },
            // The bell opens the sound device at its first ring: a file of
            // samples appears only if one rang.
            { "SDL_AUDIODRIVER", "disk" }, { "SDL_DISKAUDIOFILE", m_bell.string() },
            // In a sanitizer build: the X11 and D-Bus libraries SDL loads keep
            // memory to the end and are unloaded by then, so the leak checker
            // could not tell their allocations from the program's. The
            // program's own leaks are checked by its headless runs.
            { "ASAN_OPTIONS", "detect_leaks=0" } };
        run.snapshots = false;
        auto program = std::async(std::launch::async, [run] { return testing::run_binary(run); });
        std::optional<std::string> window;
        for (int attempt = 0; attempt < 250 && !window; ++attempt) {
            window = testing::command_output(x_command("xdotool search --onlyvisible --name '^ZEMBRIOL$' 2>/dev/null"));
            if (window && window->empty())
                window.reset();
            if (!window)
                std::this_thread::sleep_for(40ms);
        }
        EXPECT_TRUE(window) << "the window did not appear";
        if (window) {
            // A click that comes while the window is still being set up
            // can be lost; then, and only then, nothing is typed and the
            // program is still at its title: click again.
            auto const id = window->substr(0, window->find('\n'));
            auto const click
                = x_command("xdotool mousemove --window " + id + " 100 100 click " + std::to_string(button));
            for (int attempt = 0; attempt < 5; ++attempt) {
                std::this_thread::sleep_for(500ms);
                testing::command_output(click);
                if (program.wait_for(3s) == std::future_status::ready || fs::file_size(m_log) > header_size)
                    break;
            }
        }
        return program.get();
    }

    std::vector<std::vector<std::string>> log_rows() const
    {
        std::ifstream in(m_log, std::ios::binary);
        std::ostringstream contents;
        contents << in.rdbuf();
        return testing::read_csv(contents.str());
    }

    static constexpr std::uintmax_t header_size = 340;  // a little more than the header row

    std::unique_ptr<PrivateXServer> m_server;
    fs::path m_log;
    fs::path m_bell;
};

// The whole session as one paste: past the title, the tensile calculator
// with a first line of exactly 200 characters, and out through X.
std::string const load_line = std::string(195, ' ') + "14500";
std::string const session = " 1\n" + load_line + "\n0.2003\n  X\n ";

TEST_F(WindowPasteTest, TheMiddleButtonTypesThePrimarySelection)
{
    set_selection("primary", session);
    set_selection("clipboard", "not this");
    auto const result = run_and_click(2);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_status, 0) << result.standard_error;
    auto const rows = log_rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][3], load_line);  // all 200 characters, in order
    EXPECT_EQ(rows[1][5], "0.2003");
    EXPECT_EQ(rows[1][15], "72,391");
    EXPECT_FALSE(fs::exists(m_bell)) << "a bell rang";
}

TEST_F(WindowPasteTest, TheRightButtonTypesTheClipboard)
{
    set_selection("primary", "not this");
    set_selection("clipboard", " 2\r\n2\r\n2.5\r\n  x\r\n ");
    auto const result = run_and_click(3);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_status, 0) << result.standard_error;
    auto const rows = log_rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][2], "elongation");
    EXPECT_EQ(rows[1][15], "25.000");
}

// A clipboard far past what a paste types, which X hands over in parts:
// its first 4,096 characters are typed, the session among them.
TEST_F(WindowPasteTest, ATenMegabyteClipboardTypesItsFirstCharacters)
{
    set_selection("primary", "not this");
    std::string clipboard = session;
    clipboard.resize(10'000'000, 'z');
    set_selection("clipboard", clipboard);
    auto const result = run_and_click(3);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_status, 0) << result.standard_error;
    auto const rows = log_rows();
    ASSERT_EQ(rows.size(), 2u);
    auto const cell = [&rows](std::string const& column) {
        auto const at = std::find(rows[0].begin(), rows[0].end(), column) - rows[0].begin();
        return static_cast<std::size_t>(at) < rows[1].size() ? rows[1][at] : std::string("(no " + column + ")");
    };
    EXPECT_EQ(cell("load as typed (lb)"), load_line);
    EXPECT_EQ(cell("result as shown"), "72,391");
}

}
}
