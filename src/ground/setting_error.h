#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace zembriol {

// A setting (an environment variable) with a value the program cannot use:
// it does not start. The message names the setting, the value as given
// (cut short, control bytes escaped) and what the setting accepts.
class SettingError : public std::runtime_error {
public:
    // The status of a run that refused its settings.
    static constexpr int exit_status = 2;

    SettingError(std::string_view setting, std::string_view value, std::string_view accepts)
        : std::runtime_error(std::string(setting) + " is \"" + shown_value(value) + "\"; " + std::string(accepts))
    {
    }

    static std::string shown_value(std::string_view value)
    {
        constexpr std::size_t longest = 60;
        std::string shown;
        for (std::size_t at = 0; at < value.size() && at < longest; ++at) {
            auto const byte = static_cast<unsigned char>(value[at]);
            if (byte < 0x20 || byte == 0x7F || byte == '"' || byte == '\\') {
                static constexpr char hex[] = "0123456789abcdef";
                shown += byte == '"' || byte == '\\' ? std::string { '\\', static_cast<char>(byte) }
                                                     : std::string { '\\', 'x', hex[byte >> 4], hex[byte & 15] };
            } else {
                shown += static_cast<char>(byte);
            }
        }
        if (value.size() > longest)
            shown += "...";
        return shown;
    }
};

}
