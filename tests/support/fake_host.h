#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ground/host.h"
#include "ground/run_time_error.h"
#include "platform/shared/pc_keys.h"

namespace zembriol::testing {

// An in-memory host for unit tests: keystrokes and raw bytes are queued by
// the test and delivered at the next wait, the clock is virtual and
// moves only while the program waits, and everything written is recorded.
class FakeHost final : public Host {
public:
    // What is delivered at one wait: raw bytes through the hook (and, when
    // the hook passes them on, to on_raw_byte), and keystrokes straight
    // into the queue. A step may also let time pass first.
    struct Step {
        HostTime time_before { 0 };  // time that passes before the step is delivered
        std::vector<std::uint8_t> raw_bytes;
        std::vector<Keystroke> keystrokes;
    };

    // Test set-up.
    void queue_keystroke(Keystroke k)
    {
        if (services)
            services->push(k);
        else
            m_queue.push_back(k);
    }
    void queue_step(Step step) { m_steps.push_back(std::move(step)); }
    void set_standard_input(std::string bytes, bool is_console = false)
    {
        m_input = std::move(bytes);
        m_input_is_console = is_console;
    }
    void set_output_is_console(bool on) { m_output_is_console = on; }
    void set_printer(bool attached, bool refuses = false)
    {
        m_printer_attached = attached;
        m_printer_refuses = refuses;
    }
    void set_version(SystemVersion v) { m_version = v; }
    void set_environment(std::string name, std::string value) { m_environment[std::move(name)] = std::move(value); }
    void set_graphics_possible(bool on) { m_graphics_possible = on; }
    void set_enhanced_keyboard(bool on) { m_enhanced = on; }
    // Where raw bytes that the hook passes on go (a PcKeyboardServices, say).
    std::function<void(std::uint8_t)> on_raw_byte;
    std::uint8_t fake_shift_flags { 0 };
    // Real keyboard services behind the hook: when set, raw bytes that the
    // hook passes on go to them, the hook sees their shift state, and the
    // keystroke queue is theirs (the steps' keystrokes are pushed into it).
    PcKeyboardServices* services { nullptr };

    // What the test reads back.
    std::string standard_output;  // after flushes: everything written
    std::vector<std::uint8_t> printed;
    int bells { 0 };
    int waits { 0 };
    int flushes { 0 };
    bool graphics_shown { false };
    bool startup_display_restored { false };
    Page const* shown_page { nullptr };
    HostTime now_time { 0 };
    bool break_checking_flag { true };

    // Host.
    bool can_show_graphics_page() override { return m_graphics_possible; }
    void show_graphics_page(Page const& page) override
    {
        graphics_shown = true;
        shown_page = &page;
    }
    void restore_startup_display() override { startup_display_restored = true; }
    TextCell startup_cursor() override { return { 5, 1 }; }
    void beep() override { ++bells; }

    bool enhanced_keyboard() override { return m_enhanced; }
    std::optional<Keystroke> peek_keystroke() override
    {
        if (services)
            return services->peek();
        if (m_queue.empty())
            return std::nullopt;
        return m_queue.front();
    }
    std::optional<Keystroke> take_keystroke() override
    {
        if (services)
            return services->take();
        if (m_queue.empty())
            return std::nullopt;
        auto k = m_queue.front();
        m_queue.pop_front();
        return k;
    }
    void discard_type_ahead() override
    {
        m_queue.clear();
        if (services)
            services->discard();
    }
    std::uint8_t shift_flags() override { return services ? services->shift_flags() : fake_shift_flags; }
    void set_raw_key_hook(RawKeyHook hook) override { m_hook = std::move(hook); }

    HostTime now() override { return now_time; }
    void wait(std::optional<HostTime> deadline, WakeOn) override
    {
        ++waits;
        ++flushes;
        if (!m_steps.empty()) {
            auto step = std::move(m_steps.front());
            m_steps.pop_front();
            if (deadline && now_time + step.time_before >= *deadline && *deadline > now_time) {
                // The deadline comes first: the step waits for a later call.
                step.time_before -= *deadline - now_time;
                now_time = *deadline;
                m_steps.push_front(std::move(step));
                return;
            }
            now_time += step.time_before;
            for (auto byte : step.raw_bytes) {
                auto verdict = m_hook ? m_hook(byte, shift_flags()) : RawKeyVerdict::pass_on;
                if (verdict == RawKeyVerdict::pass_on && services)
                    services->receive(byte);
                if (verdict == RawKeyVerdict::pass_on && on_raw_byte)
                    on_raw_byte(byte);
            }
            for (auto k : step.keystrokes) {
                if (services)
                    services->push(k);
                else
                    m_queue.push_back(k);
            }
            return;
        }
        if (deadline) {
            now_time = std::max(now_time, *deadline);
            return;
        }
        throw ProgramExit(0);  // nothing more will ever come
    }

    bool standard_input_is_console() override { return m_input_is_console; }
    bool standard_output_is_console() override { return m_output_is_console; }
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
    bool break_checking() override { return break_checking_flag; }
    void set_break_checking(bool on) override { break_checking_flag = on; }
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
    RawKeyHook m_hook;
    std::string m_input;
    std::size_t m_input_position { 0 };
    bool m_input_is_console { true };
    bool m_output_is_console { true };
    bool m_printer_attached { false };
    bool m_printer_refuses { false };
    bool m_graphics_possible { true };
    bool m_enhanced { true };
    SystemVersion m_version { 6, 22 };
    std::map<std::string, std::string> m_environment;
};

}
