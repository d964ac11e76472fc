// The built program in a window on a private X server: waits on a silent
// pipe that still show the page and hear the window, an end with no sound
// device that says nothing, a wait for a key that never wakes, and the X
// server going away.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "private_x_server_test.h"
#include "support/png_reader.h"
#include "support/run_binary.h"
#include "x_server.h"
#include "xwd_image.h"

namespace zembriol::testing {
namespace {

using namespace std::chrono_literals;

constexpr int screen_width = 1024;
constexpr int screen_height = 768;

// A page as the headless display pictures it at the end of a key script.
PngContents headless_picture(std::string const& keys)
{
    BinaryRun run;
    run.key_script = keys + "snap page\n";
    auto const result = run_binary(run);
    auto picture = read_png(result.picture_path("page", ".png").string());
    if (!picture)
        throw std::runtime_error("no headless picture");
    return *picture;
}

std::string page_mismatch(XwdImage const& image, PngContents const& page)
{
    return testing::page_mismatch(image, [&page](int x, int y) {
        auto const& entry = page.palette.at(page.at(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)));
        return (std::uint32_t { entry.red } << 16) | (std::uint32_t { entry.green } << 8) | entry.blue;
    });
}

std::string make_temporary_directory(char const* pattern)
{
    auto path = (std::filesystem::temp_directory_path() / pattern).string();
    if (!mkdtemp(path.data()))
        throw std::runtime_error("mkdtemp failed");
    return path;
}

// The words of a desktop entry's Exec line (none of this project's have
// quotes or field codes).
std::vector<std::string> desktop_entry_exec(std::string const& path)
{
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        if (!line.starts_with("Exec="))
            continue;
        std::istringstream words(line.substr(5));
        return { std::istream_iterator<std::string>(words), std::istream_iterator<std::string>() };
    }
    return {};
}

class WindowProgramTest : public PrivateXServerTest {
protected:
    WindowProgramTest()
        : PrivateXServerTest(screen_width, screen_height)
    {
    }

    // The program's window run: no display asked for, no sound driver
    // chosen, no XDG_RUNTIME_DIR and an empty home of the run's own, as on
    // a machine with no sound card.
    BinaryRun window_run() const
    {
        BinaryRun run;
        // In a sanitizer build: the display libraries behind SDL (D-Bus, X11,
        // Mesa) leave allocations at exit, and SDL unloads them first, so
        // they cannot be told from ours there; the headless runs of the
        // program check its leaks.
        run.environment = { { "DISPLAY", m_server->display() }, { "ASAN_OPTIONS", "detect_leaks=0" } };
        run.snapshots = false;
        run.timeout = 60s;
        return run;
    }

    void start(BinaryRun const& run)
    {
        m_runner = std::thread([this, run] { m_result = run_binary(run); });
    }

    BinaryResult const& finish()
    {
        m_runner.join();
        return m_result;
    }

    void TearDown() override
    {
        if (m_runner.joinable()) {
            m_server.reset();  // the program then ends for want of its display
            m_runner.join();
        }
    }

    // Grabs the window until it shows the page; the last difference otherwise.
    // A window that cannot be grabbed is looked up again: SDL may replace
    // the window it first made when its renderer needs another visual.
    std::string shows(unsigned long& window, PngContents const& page) const
    {
        std::string problem;
        auto const give_up = std::chrono::steady_clock::now() + 10s;
        do {
            auto const image = grab_window(m_server->display(), window, problem);
            if (image)
                problem = page_mismatch(*image, page);
            else if (auto const again = find_program_window(m_server->display(), 1s, true))
                window = *again;
            if (problem.empty())
                break;
            std::this_thread::sleep_for(50ms);
        } while (std::chrono::steady_clock::now() < give_up);
        return problem;
    }

    std::thread m_runner;
    BinaryResult m_result;
};

TEST_F(WindowProgramTest, WaitingOnASilentPipeTheWindowShowsThePageAndClosingItEndsTheRun)
{
    auto const title = headless_picture("");
    auto run = window_run();
    run.input = BinaryRun::Handle::pipe;
    run.keep_input_open = true;  // nothing written: the title waits for its byte
    run.output = BinaryRun::Handle::terminal;
    start(run);
    auto window = find_program_window(m_server->display(), 20s, true);
    ASSERT_TRUE(window) << "the window did not appear";
    EXPECT_EQ(shows(*window, title), "");
    ASSERT_TRUE(send_close_request(m_server->display(), *window));
    auto const& result = finish();
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.standard_error, "");
}

TEST_F(WindowProgramTest, ABellWithNoSoundDeviceWritesNothingToStandardError)
{
    auto run = window_run();
    start(run);
    auto window = find_program_window(m_server->display(), 20s, true);
    ASSERT_TRUE(window) << "the window did not appear";
    xdotool("windowfocus --sync " + std::to_string(*window));
    xdotool("key space");
    // At the menu's prompt, where the line editor rings the bell for Ctrl+G.
    ASSERT_EQ(shows(*window, headless_picture("key Space\n")), "");
    xdotool("key ctrl+g ctrl+g");
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(send_close_request(m_server->display(), *window));
    auto const& result = finish();
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.standard_error, "");
}

// The desktop entry as `make install` puts it in place, its Exec line run
// as a desktop menu runs it: standard input on /dev/null, standard output
// and error not a terminal, no terminal at all.
TEST_F(WindowProgramTest, TheInstalledDesktopEntryKeepsItsWindowAndTakesKeysFromIt)
{
    auto const prefix = std::filesystem::path(make_temporary_directory("zembriol-install-XXXXXX"));
    std::shared_ptr<void> const remove_prefix(nullptr, [&prefix](void*) { std::filesystem::remove_all(prefix); });
    ASSERT_TRUE(command_output("cmake --install '" ZEMBRIOL_BUILD_DIR "' --prefix '" + prefix.string() + "' 2>&1"));
    auto const exec = desktop_entry_exec((prefix / "share/applications/org.example.zembriol.desktop").string());
    ASSERT_FALSE(exec.empty()) << "no Exec line";
    ASSERT_EQ(exec.front(), "zembriol") << "Exec runs the program by its name";

    auto run = window_run();
    run.environment["PATH"] = (prefix / "bin").string() + ":/usr/bin:/bin";
    run.environment.erase("ZEMBRIOL_DISPLAY");
    run.arguments.assign(exec.begin() + 1, exec.end());
    run.input = BinaryRun::Handle::null;
    run.output = BinaryRun::Handle::pipe;
    m_runner = std::thread(
        [this, run, binary = (prefix / "bin/zembriol").string()] { m_result = run_binary_at(binary, run); });
    auto window = find_program_window(m_server->display(), 20s, true);
    ASSERT_TRUE(window) << "the window did not appear";
    std::this_thread::sleep_for(2s);
    EXPECT_EQ(shows(*window, headless_picture("")), "") << "the title page is not in the window after 2 s";
    xdotool("windowfocus --sync " + std::to_string(*window));
    xdotool("key space");
    EXPECT_EQ(shows(*window, headless_picture("key Space\n")), "") << "the key did not reach the menu";
    ASSERT_TRUE(send_close_request(m_server->display(), *window));
    auto const& result = finish();
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.standard_output, "");
    EXPECT_EQ(result.standard_error, "");
}

// Context switches of every thread of a process so far: each time a thread
// wakes from a wait and waits again counts at least one.
long context_switches(pid_t pid)
{
    long total = 0;
    for (auto const& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
        std::ifstream status { task.path() / "status" };
        std::string line;
        while (std::getline(status, line)) {
            if (line.starts_with("voluntary_ctxt_switches:") || line.starts_with("nonvoluntary_ctxt_switches:"))
                total += std::stol(line.substr(line.find(':') + 1));
        }
    }
    return total;
}

TEST_F(WindowProgramTest, WaitingForAKeyTheWindowNeverWakesAndAnEndRequestStillEndsItAtOnce)
{
    start(window_run());
    auto const window = find_program_window(m_server->display(), 20s, true);
    ASSERT_TRUE(window) << "the window did not appear";
    pid_t const pid = std::stoi(xdotool("getwindowpid " + std::to_string(*window)));
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(1s);  // the title screen is up and the program waits for its key
    long const before = context_switches(pid);
    std::this_thread::sleep_for(3s);
    EXPECT_EQ(context_switches(pid) - before, 0) << "the waiting program woke up";

    auto const asked = std::chrono::steady_clock::now();
    kill(pid, SIGTERM);
    auto const& result = finish();
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 2s);
    EXPECT_EQ(result.exit_status, 128 + SIGTERM);
}

TEST_F(WindowProgramTest, LosingTheXServerEndsTheRunWithOneLineAndStatusOne)
{
    start(window_run());
    ASSERT_TRUE(find_program_window(m_server->display(), 20s, true)) << "the window did not appear";
    m_server.reset();
    auto const& result = finish();
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.standard_error, "zembriol: the connection to the X display was lost\n");
}

}
}
