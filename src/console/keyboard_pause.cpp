#include "console/keyboard.h"

namespace zembriol {

namespace {

constexpr std::int32_t longest_timed_pause = 131071;

}

std::uint32_t ticks_for_seconds(std::int32_t seconds)
{
    if (seconds < 1 || seconds > longest_timed_pause)
        return 0;
    auto const whole = static_cast<std::uint32_t>(seconds);
    // 18.2 ticks a second: the fifth of a tick per second, rounded to nearest.
    return 18 * whole + whole / 5 + (whole % 5 >= 3 ? 1 : 0);
}

void Keyboard::pause(std::int32_t seconds)
{
    // The ticks are counted from the host's clock while waiting: the
    // filter needs switching on, the tick source does not.
    if (!m_keys.filtering())
        install_keyboard_hook();

    // A count of 0 is a pause without a time limit: only a key ends it.
    m_tick_countdown = ticks_for_seconds(seconds);
    m_keys.begin_pause();
    std::uint32_t last_tick = m_host.tick_count();
    while (m_keys.pausing()) {
        std::optional<HostTime> deadline;
        if (m_tick_countdown != 0)
            deadline = time_of_tick(last_tick + 1);
        wait_for_event(deadline);
        if (m_tick_countdown != 0)
            count_down_ticks(last_tick);
    }
}

// The timer tick's share of the pause: one count for every tick that has
// passed since the last look, however many came during one wait.
void Keyboard::count_down_ticks(std::uint32_t& last_tick)
{
    std::uint32_t const now = m_host.tick_count();
    std::uint32_t const passed = now - last_tick;
    last_tick = now;
    if (passed >= m_tick_countdown)
        end_pause();
    else
        m_tick_countdown -= passed;
}

void Keyboard::end_pause()
{
    m_keys.end_pause();
    m_tick_countdown = 0;
}

}
