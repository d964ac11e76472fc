// The window display's libraries (SDL, X) come in with its module, loaded
// only when a window may be shown, and libpng only with the first picture:
// the loader's own record of the files it opens (LD_DEBUG=files) shows which
// a run loaded. Without the module, a window asked for is a clear error and
// the default rule takes the terminal.
#include "e2e_support.h"

#include <algorithm>
#include <csignal>
#include <filesystem>

#include <unistd.h>

namespace zembriol::testing {
namespace {

bool loaded(BinaryResult const& result, std::string_view file)
{
    // ld.so writes "file=NAME [0];  needed by ..." or "... dynamically loaded by ...".
    return result.standard_error.find(std::string("file=") + std::string(file)) != std::string::npos
        || result.standard_error.find(std::string(file) + " [0];  dynamically loaded") != std::string::npos;
}

BinaryRun waiting_run(std::string display)
{
    BinaryRun run;
    run.environment = { { "LD_DEBUG", "files" }, { "TERM", "xterm" } };
    if (!display.empty())
        run.environment["ZEMBRIOL_DISPLAY"] = std::move(display);
    run.signal_when_waiting = SIGTERM;
    return run;
}

TEST(WindowModuleTest, OnlyAWindowLoadsSdlAndX)
{
    struct Case {
        char const* display;
        bool window_libraries;
    };
    // No DISPLAY: a window asked for cannot open, after its module and SDL
    // loaded; chosen by default on a terminal, nothing of it is loaded.
    for (auto const& each :
        { Case { "headless", false }, Case { "terminal", false }, Case { "window", true }, Case { "", false } }) {
        SCOPED_TRACE(*each.display ? each.display : "the default choice");
        auto const result = run_binary(waiting_run(each.display));
        ASSERT_FALSE(result.timed_out);
        // Headless ends at its first look for a key; the others wait for one.
        ASSERT_TRUE(result.exit_status == 0 || result.exit_status == 128 + SIGTERM) << result.standard_error;
        EXPECT_EQ(loaded(result, "libSDL2-2.0.so.0"), each.window_libraries);
        EXPECT_EQ(loaded(result, "libX11.so.6"), each.window_libraries);
        EXPECT_EQ(result.standard_error.find("zembriol-window.so") != std::string::npos, each.window_libraries);
    }
}

TEST(WindowModuleTest, OnlyAPictureLoadsLibpng)
{
    for (bool const pictures : { false, true }) {
        SCOPED_TRACE(pictures ? "a final picture" : "no picture");
        auto run = waiting_run("headless");
        run.snapshots = pictures;
        auto const result = run_binary(run);
        ASSERT_FALSE(result.timed_out);
        ASSERT_EQ(result.exit_status, 0);
        EXPECT_EQ(loaded(result, "libpng16.so.16"), pictures);
        EXPECT_EQ(loaded(result, "libz.so.1"), pictures);
    }
}

class WithoutTheModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path() / ("zembriol-no-module-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_folder / "bin");
        m_binary = m_folder / "bin" / "zembriol";
        std::filesystem::copy_file(ZEMBRIOL_BINARY, m_binary);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::filesystem::path m_folder;
    std::filesystem::path m_binary;
};

TEST_F(WithoutTheModuleTest, AWindowAskedForIsOneLineAndStatusTwo)
{
    BinaryRun run;
    run.binary = m_binary;
    run.environment["ZEMBRIOL_DISPLAY"] = "window";
    auto const result = run_binary(run);
    ASSERT_FALSE(result.timed_out);
    ASSERT_EQ(result.exit_status, 2);
    EXPECT_TRUE(result.standard_error.starts_with(
        "zembriol: ZEMBRIOL_DISPLAY=window: the window display cannot be loaded: zembriol-window.so is not in "))
        << result.standard_error;
    EXPECT_EQ(std::count(result.standard_error.begin(), result.standard_error.end(), '\n'), 1);
    EXPECT_EQ(result.standard_output, "");
}

TEST_F(WithoutTheModuleTest, TheDefaultRuleTakesTheTerminal)
{
    BinaryRun run;
    run.binary = m_binary;
    run.environment = { { "TERM", "xterm" }, { "DISPLAY", ":0" } };
    run.signal_when_waiting = SIGTERM;
    auto const result = run_binary(run);
    ASSERT_TRUE(ended_with(result, 128 + SIGTERM));
    EXPECT_EQ(result.standard_error, "");
    EXPECT_TRUE(result.standard_output.starts_with("\x1b[6n")) << "not the terminal display";
}

}
}
