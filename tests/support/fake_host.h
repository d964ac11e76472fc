#pragma once

#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ground/host.h"
#include "ground/run_time_error.h"
#include "keyboard/pc_keyboard.h"

namespace zembriol::testing {

// A keystroke queue with no limit, for tests that queue a whole line of
// keys at once: what the test queues is all there without a wait.
inline constexpr std::size_t unlimited_queue = std::numeric_limits<std::size_t>::max();

// An in-memory host for unit tests: keystrokes and raw bytes are queued by
// the test and delivered at the next wait into the PC keyboard it is
// attached to, the clock is virtual and moves only while the program
// waits, and everything written is recorded.
class FakeHost final : public Host {
public:
    // What is delivered at one wait: raw bytes through the PC keyboard's
    // filter (and, when the filter passes them on, to on_raw_byte), and
    // keystrokes straight into the queue. A step may also let time pass
    // first.
    struct Step {
        HostTime time_before { 0 };  // time that passes before the step is delivered
        std::vector<std::uint8_t> raw_bytes;
        std::vector<Keystroke> keystrokes;
    };

    // Test set-up. Keystrokes queued before a PC keyboard is attached wait
    // for it.
    void attach(PcKeyboard& keys)
    {
        keyboard = &keys;
        for (auto k : std::exchange(m_queue, {}))
            keyboard->push(k);
    }
    void queue_keystroke(Keystroke k)
    {
        if (keyboard)
            keyboard->push(k);
        else
            m_queue.push_back(k);
    }
    void queue_step(Step step) { m_steps.push_back(std::move(step)); }
    void set_standard_input(std::string bytes, bool is_console = false)
    {
        m_input = std::move(bytes);
        m_handles.input_is_console = is_console;
    }
    void set_output_is_console(bool on) { m_handles.output_is_console = on; }
    void set_printer(bool attached, bool refuses = false)
    {
        m_printer_attached = attached;
        m_printer_refuses = refuses;
    }
    void set_version(SystemVersion v) { m_version = v; }
    void set_environment(std::string name, std::string value) { m_environment[std::move(name)] = std::move(value); }
    void set_graphics_possible(bool on) { m_display.graphics_page = on; }
    // Called for each raw byte of a step once it is delivered.
    std::function<void(std::uint8_t)> on_raw_byte;
    PcKeyboard* keyboard { nullptr };

    // The attached keyboard's queue and shift state, read back.
    std::optional<Keystroke> peek_keystroke() const
    {
        if (keyboard)
            return keyboard->peek();
        if (m_queue.empty())
            return std::nullopt;
        return m_queue.front();
    }
    std::uint8_t shift_flags() const { return keyboard ? keyboard->shift_flags() : 0; }

    // What the test reads back.
    std::string standard_output;  // after flushes: everything written
    std::vector<std::uint8_t> printed;
    int bells { 0 };
    int waits { 0 };
    int flushes { 0 };
    bool graphics_shown { false };
    bool startup_display_restored { false };
    Page const* shown_page { nullptr };
    bool page_is_seen { true };  // false: the console may put off its pixel work
    HostTime now_time { 0 };

    // Host.
    StartupDisplay startup_display() override { return m_display; }
    void show_graphics_page(Page const& page) override
    {
        graphics_shown = true;
        shown_page = &page;
    }
    void restore_startup_display() override { startup_display_restored = true; }
    bool page_seen() const override { return page_is_seen; }
    void beep() override { ++bells; }

    HostTime now() override { return now_time; }
    DisplayEvents wait(std::optional<HostTime> deadline, WakeOn wake) override
    {
        ++flushes;
        if (wake == WakeOn::at_once)
            return {};
        ++waits;
        if (keyboard)
            attach(*keyboard);
        if (!m_steps.empty()) {
            auto step = std::move(m_steps.front());
            m_steps.pop_front();
            if (deadline && now_time + step.time_before >= *deadline && *deadline > now_time) {
                // The deadline comes first: the step waits for a later call.
                step.time_before -= *deadline - now_time;
                now_time = *deadline;
                m_steps.push_front(std::move(step));
                return {};
            }
            now_time += step.time_before;
            for (auto byte : step.raw_bytes) {
                if (keyboard)
                    keyboard->receive({ byte });
                if (on_raw_byte)
                    on_raw_byte(byte);
            }
            for (auto k : step.keystrokes)
                queue_keystroke(k);
            return {};
        }
        if (deadline) {
            now_time = std::max(now_time, *deadline);
            return {};
        }
        throw ProgramExit(0);  // nothing more will ever come
    }

    StandardHandles standard_handles() override { return m_handles; }
    void write_standard_output(std::string_view bytes) override
    {
        standard_output.append(bytes);
        ++writes;
    }
    // The whole input is there at once: a byte, or its end.
    InputByte take_standard_input() override
    {
        if (m_input_position >= m_input.size())
            return { InputByte::Kind::ended };
        return { InputByte::Kind::byte, static_cast<std::uint8_t>(m_input[m_input_position++]) };
    }

    bool write_printer(std::uint8_t byte) override
    {
        if (!m_printer_attached || m_printer_refuses)
            return false;
        printed.push_back(byte);
        return true;
    }
    SystemVersion system_version() override { return m_version; }
    std::optional<std::string> environment(std::string_view name) override
    {
        auto found = m_environment.find(std::string(name));
        if (found == m_environment.end())
            return std::nullopt;
        return found->second;
    }

    int writes { 0 };

private:
    std::deque<Keystroke> m_queue;
    std::deque<Step> m_steps;
    std::string m_input;
    std::size_t m_input_position { 0 };
    StandardHandles m_handles;
    bool m_printer_attached { false };
    bool m_printer_refuses { false };
    StartupDisplay m_display { { 5, 1 }, true };
    SystemVersion m_version { 6, 22 };
    std::map<std::string, std::string> m_environment;
};

}
