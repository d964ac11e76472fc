#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/keyboard.h"
#include "keyboard/pc_keys.h"
#include "support/fake_host.h"

namespace zembriol::testing {

// Key presses and releases turned into the bytes a PC keyboard sends.
class Typist {
public:
    Typist& press(PcKey key) { return add(m_encoder.press(key)); }
    Typist& release(PcKey key) { return add(m_encoder.release(key)); }
    Typist& tap(PcKey key) { return press(key).release(key); }
    // The key pressed and released with the modifiers held around it.
    Typist& chord(std::vector<PcKey> const& held, PcKey key)
    {
        for (auto modifier : held)
            press(modifier);
        tap(key);
        for (auto modifier : held)
            release(modifier);
        return *this;
    }
    Typist& raw(std::initializer_list<std::uint8_t> bytes)
    {
        m_bytes.insert(m_bytes.end(), bytes);
        return *this;
    }
    // Takes the bytes typed so far.
    std::vector<std::uint8_t> bytes() { return std::exchange(m_bytes, {}); }

private:
    Typist& add(std::vector<std::uint8_t> const& bytes)
    {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }

    ScanCodeEncoder m_encoder;
    std::vector<std::uint8_t> m_bytes;
};

// A Keyboard on a fake host whose raw bytes go through the PC keyboard's
// filter to its services, as on every display.
class KeyboardTest : public ::testing::Test {
protected:
    explicit KeyboardTest(bool enhanced = true)
        : keys(enhanced)
        , services(keys.services())
    {
        host.attach(keys);
        console = std::make_unique<Console>(host);
        keyboard = std::make_unique<Keyboard>(host, *console, keys);
        keyboard->install_keyboard_hook();
    }

    // Bytes delivered at the next wait, after `time_before` has passed.
    void at_next_wait(std::vector<std::uint8_t> bytes, HostTime time_before = HostTime { 0 })
    {
        host.queue_step({ .time_before = time_before, .raw_bytes = std::move(bytes), .keystrokes = {} });
    }

    void deliver_now(std::vector<std::uint8_t> const& bytes)
    {
        for (auto byte : bytes)
            services.receive(byte);
    }

    FakeHost host;
    PcKeyboard keys;
    PcKeyboardServices& services;
    std::unique_ptr<Console> console;
    std::unique_ptr<Keyboard> keyboard;
    Typist typist;
};

inline std::string extended_text(std::uint8_t scan_code) { return std::string { '\0', static_cast<char>(scan_code) }; }

}
