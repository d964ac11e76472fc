#include "platform/window/window_bell.h"

#include "platform/window/silenced_standard_error.h"

namespace zembriol {

namespace {

constexpr std::int16_t amplitude = 6000;  // about a fifth of full scale

}

std::vector<std::int16_t> square_wave(int sample_rate, int frequency, int milliseconds)
{
    auto const count = static_cast<std::size_t>(sample_rate) * static_cast<std::size_t>(milliseconds) / 1000;
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The first half of each period high, the second low.
        auto const phase = (i * static_cast<std::size_t>(frequency) * 2 / static_cast<std::size_t>(sample_rate)) % 2;
        samples[i] = phase == 0 ? amplitude : static_cast<std::int16_t>(-amplitude);
    }
    return samples;
}

WindowBell::~WindowBell()
{
    SilencedStandardError quiet;
    if (m_device != 0)
        SDL_CloseAudioDevice(m_device);
    if (m_audio_initialised)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void WindowBell::open_device()
{
    m_tried = true;
    // With no sound device to be had the bell is silent, and says nothing.
    SilencedStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    m_audio_initialised = true;
    SDL_AudioSpec wanted {};
    wanted.freq = sample_rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    wanted.callback = nullptr;  // the tone is queued
    m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (m_device == 0)
        return;
    m_tone = square_wave(sample_rate, tone_frequency, tone_milliseconds);
    SDL_PauseAudioDevice(m_device, 0);
}

void WindowBell::ring()
{
    if (!m_tried)
        open_device();
    if (m_device == 0)
        return;
    auto const bytes = static_cast<Uint32>(m_tone.size() * sizeof(std::int16_t));
    // Bells rung faster than they sound do not pile up.
    if (SDL_GetQueuedAudioSize(m_device) >= bytes)
        return;
    SDL_QueueAudio(m_device, m_tone.data(), bytes);
}

}
