#pragma once

#include <cstdint>
#include <vector>

#include "ground/host.h"

namespace zembriol {

// Where a key translation sends what a PC keyboard would: scan code bytes
// through the PC keyboard's filter to the keyboard services.
class KeySink {
public:
    virtual ~KeySink() = default;
    // Through the filter, then to the services.
    virtual void deliver_bytes(std::vector<std::uint8_t> const& bytes) = 0;
    // Through the filter only; the services get these keystrokes instead.
    virtual void deliver_bytes_as(std::vector<std::uint8_t> const& bytes, std::vector<Keystroke> const& keystrokes) = 0;
    // The services' shift flags, which the bytes of a key depend on.
    virtual std::uint8_t shift_flags() = 0;
};

}
