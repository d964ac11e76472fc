#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/window/window_bell.h"

namespace zembriol {
namespace {

// Sign changes per second of a run of samples.
double crossings_per_second(std::vector<std::int16_t> const& samples, int rate)
{
    int changes = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if ((samples[i] > 0) != (samples[i - 1] > 0))
            ++changes;
    }
    return changes * static_cast<double>(rate) / static_cast<double>(samples.size());
}

TEST(WindowBell, TheToneIsAShortSquareWave)
{
    auto const tone = square_wave(48000, 800, 150);
    ASSERT_EQ(tone.size(), 7200u);
    for (auto sample : tone)
        EXPECT_EQ(std::abs(sample), std::abs(tone.front()));
    EXPECT_GT(std::abs(tone.front()), 1000);
    // Two sign changes a period.
    EXPECT_NEAR(crossings_per_second(tone, 48000), 1600, 20);
}

TEST(WindowBell, RingsThroughTheSoundDevice)
{
    auto const file = std::filesystem::temp_directory_path() / ("zembriol-bell-" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        WindowBell bell;
        bell.ring();
        ASSERT_TRUE(bell.has_sound());
        // The disk device plays in real time: wait until the tone is through.
        std::this_thread::sleep_for(std::chrono::milliseconds { WindowBell::tone_milliseconds + 250 });
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::int16_t> samples;
    std::int16_t sample = 0;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample))
        samples.push_back(sample);
    std::filesystem::remove(file);
    std::vector<std::int16_t> sounding;
    for (auto s : samples) {
        if (s != 0)
            sounding.push_back(s);
    }
    EXPECT_EQ(sounding.size(),
        square_wave(WindowBell::sample_rate, WindowBell::tone_frequency, WindowBell::tone_milliseconds).size());
    EXPECT_NEAR(crossings_per_second(sounding, WindowBell::sample_rate), 2 * WindowBell::tone_frequency, 20);
}

TEST(WindowBell, IsSilentWithoutASoundDevice)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    WindowBell bell;
    bell.ring();
    bell.ring();
    EXPECT_FALSE(bell.has_sound());
}

// SDL's own choice of driver, on a machine that may have no sound card and
// no XDG_RUNTIME_DIR: whatever it finds, nothing reaches standard error.
TEST(WindowBell, TheSearchForASoundDeviceSaysNothing)
{
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("XDG_RUNTIME_DIR");
    ::testing::internal::CaptureStderr();
    {
        WindowBell bell;
        bell.ring();
        bell.ring();
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}
}
