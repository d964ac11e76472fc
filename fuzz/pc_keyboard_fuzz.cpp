// The PC keyboard services fed arbitrary make and break bytes (prefixes cut
// anywhere, keys released that were never pressed), either raw or as the
// encoder sends the presses and releases of real keys. The queue never
// holds more than 15 keystrokes, what peek shows is what take gives, and
// once every modifier key is released no Shift, Ctrl or Alt is left in the
// shift state, whatever came before.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_checks.h"
#include "ground/host.h"
#include "keyboard/pc_keys.h"

namespace {

using zembriol::PcKey;
using zembriol::fuzzing::require;

constexpr int key_count = static_cast<int>(PcKey::RAlt) + 1;

// 0xFF (the release of no key) ends any prefix; then the breaks of both
// Shifts, both Ctrls (and the Pause key's own Ctrl), both Alts.
constexpr std::uint8_t release_all_modifiers[] = { 0xFF, 0xAA, 0xB6, 0x9D, 0xE0, 0x9D, 0xE1, 0x9D, 0xB8, 0xE0, 0xB8 };

void take_all(zembriol::PcKeyboardServices& services)
{
    std::size_t taken = 0;
    while (auto const next = services.peek()) {
        auto const taken_keystroke = services.take();
        require(taken_keystroke && *taken_keystroke == *next);
        require(++taken <= zembriol::PcKeyboardServices::queue_capacity);
    }
    require(!services.take());
}

std::vector<std::uint8_t> encoded_keys(std::uint8_t const* data, std::size_t size, bool num_lock)
{
    zembriol::ScanCodeEncoder encoder;
    encoder.set_num_lock(num_lock);
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < size; ++i) {
        auto const key = static_cast<PcKey>((data[i] & 0x7F) % key_count);
        auto const sent = (data[i] & 0x80) ? encoder.release(key) : encoder.press(key);
        bytes.insert(bytes.end(), sent.begin(), sent.end());
    }
    return bytes;
}

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::uint8_t const mode = data[0];
    ++data;
    --size;
    std::vector<std::uint8_t> bytes(data, data + size);
    if (mode & 1)
        bytes = encoded_keys(data, size, (mode & 4) != 0);

    zembriol::PcKeyboardServices services { (mode & 2) == 0 };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        services.receive(bytes[i]);
        if ((mode & 8) && i % 7 == 6)
            take_all(services);
    }
    for (auto byte : release_all_modifiers)
        services.receive(byte);
    take_all(services);
    constexpr std::uint8_t held_bits = zembriol::shift_bit::right_shift | zembriol::shift_bit::left_shift
        | zembriol::shift_bit::ctrl | zembriol::shift_bit::alt;
    require((services.shift_flags() & held_bits) == 0);
    return 0;
}
