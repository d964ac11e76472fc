/*
 * Lets a test feed key input to `PcKeyboardServices` and look at both results: the bytes
 * delivered, in order, and the keystrokes that come out. Both ways of delivery add to the same
 * byte record and the same services.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "keyboard/key_sink.h"
#include "keyboard/pc_keys.h"

namespace zembriol {

// Real keyboard services behind a display's key translation, with a record
// of every byte the raw hook would see.
class ServicesSink final : public KeySink {
public:
    void deliver_bytes(std::vector<std::uint8_t> const& bytes) override
    {
        hook_bytes.insert(hook_bytes.end(), bytes.begin(), bytes.end());
        for (auto byte : bytes)
            services.receive(byte);
    }
    // The bytes are just recorded here; the keystrokes come from the caller, not from `receive`.
    void deliver_bytes_as(std::vector<std::uint8_t> const& bytes, std::vector<Keystroke> const& keystrokes) override
    {
        hook_bytes.insert(hook_bytes.end(), bytes.begin(), bytes.end());
        for (auto keystroke : keystrokes)
            services.push(keystroke);
    }
    std::uint8_t shift_flags() override { return services.shift_flags(); }

    // Empties the services' queue, while `hook_bytes` keeps growing.
    std::vector<Keystroke> keystrokes()
    {
        std::vector<Keystroke> taken;
        while (auto keystroke = services.take())
            taken.push_back(*keystroke);
        return taken;
    }

    PcKeyboardServices services;
    std::vector<std::uint8_t> hook_bytes;
};

}
