#pragma once

#include <string_view>

namespace zembriol::credits {

// The author's lines of the title screen (column 23; the telephone line
// shares row 28 with the key prompt at column 53, so it ends by column 52).
inline constexpr std::string_view name = "THE ZEMBRIOL PROJECT";
inline constexpr std::string_view street = "100 EXAMPLE STREET";
inline constexpr std::string_view town = "ANYTOWN, EXAMPLE STATE 00000";
inline constexpr std::string_view telephone = "TEL. (555) 555-0100";

// Their short forms on the farewell screen (column 35, ending by column 79).
inline constexpr std::string_view street_short = "100 EXAMPLE ST.";
inline constexpr std::string_view town_short = "ANYTOWN, EX 00000";
inline constexpr std::string_view mail_handle = "E-MAIL: ZEMBRIOL@EXAMPLE.COM";

}
