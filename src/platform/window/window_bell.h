#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace zembriol {

// The bell: a short square-wave tone. The sound device is opened at the
// first bell; with none to be had the bell is silent, and what the sound
// libraries say while SDL looks for one is kept off standard error.
class WindowBell {
public:
    WindowBell() = default;
    ~WindowBell();
    WindowBell(WindowBell const&) = delete;
    WindowBell& operator=(WindowBell const&) = delete;

    void ring();
    bool has_sound() const { return m_device != 0; }

    static constexpr int sample_rate = 48000;
    static constexpr int tone_frequency = 800;  // Hz
    static constexpr int tone_milliseconds = 150;

private:
    void open_device();

    bool m_tried { false };
    bool m_audio_initialised { false };
    SDL_AudioDeviceID m_device { 0 };
    std::vector<std::int16_t> m_tone;
};

// One bell's samples: signed 16-bit mono at the given rate.
std::vector<std::int16_t> square_wave(int sample_rate, int frequency, int milliseconds);

}
