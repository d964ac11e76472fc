#pragma once

#include <cstdint>
#include <string_view>

namespace zembriol {

// Ids of the message table. A numbered error n (1 to 255) has the id
// 1000h + n; ids of 8000h and above are texts of their own.
namespace message_id {
inline constexpr std::uint16_t numbered_base = 0x1000;
inline constexpr std::uint16_t unprintable_error = 0x10FF;
inline constexpr std::uint16_t redo_from_start = 0x8000;
inline constexpr std::uint16_t hit_any_key = 0x8007;
inline constexpr std::uint16_t in = 0x8008;
inline constexpr std::uint16_t module = 0x800B;
inline constexpr std::uint16_t at_address = 0x800C;
inline constexpr std::uint16_t break_report = 0x800D;
inline constexpr std::uint16_t old_system = 0x9800;
}

// The message id that names a RunTimeError code: 1000h + code for the
// numbered errors, the code itself from 8000h up.
constexpr std::uint16_t message_id_of(std::uint16_t code)
{
    return code >= 0x8000 ? code : static_cast<std::uint16_t>(message_id::numbered_base + code);
}

// The text of a message id; an id not in the table gives "Unprintable error".
std::string_view lookup_message(std::uint16_t id);

// The text of a RunTimeError code (lookup_message of its message id).
inline std::string_view error_message(std::uint16_t code) { return lookup_message(message_id_of(code)); }

}
