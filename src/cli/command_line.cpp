#include "cli/command_line.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

namespace zembriol {

namespace {

constexpr int answered_status = 0;
constexpr int write_failed_status = 1;
constexpr int bad_argument_status = 2;

// The options that give a setting, and the variable each stands for.
struct SettingOption {
    std::string_view option;
    std::string_view variable;
};
constexpr SettingOption setting_options[] = {
    { "--on-error", "ZEMBRIOL_ON_ERROR" },
    { "--decimal", "ZEMBRIOL_DECIMAL" },
};

// The setting an argument OPTION=VALUE gives, if it is one of them.
std::optional<std::pair<std::string, std::string>> setting_of(std::string_view argument)
{
    auto const equals = argument.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    for (auto const& setting : setting_options)
        if (argument.substr(0, equals) == setting.option)
            return std::pair { std::string(setting.variable), std::string(argument.substr(equals + 1)) };
    return std::nullopt;
}

CommandLine answer(CommandLine::Action action)
{
    CommandLine command;
    command.action = action;
    return command;
}

CommandLine refusal(std::string_view argument, bool option)
{
    return { CommandLine::Action::refuse, std::string(argument), option, {} };
}

// Writes the whole text and flushes it: a full disk or a closed reader is
// a failure to report, not an answer given.
int write_answer(std::FILE* out, std::FILE* err, std::string const& text)
{
    bool const written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if (std::fflush(out) == 0 && written)
        return answered_status;
    std::fprintf(err, "zembriol: cannot write the answer: %s\n", std::strerror(errno));
    return write_failed_status;
}

// The argument as the message shows it: control characters as \xNN, so that
// the message stays one line and sends the terminal nothing but text.
std::string shown(std::string_view argument)
{
    std::string text;
    for (char const c : argument) {
        auto const byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            text += c;
            continue;
        }
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
        text += escaped;
    }
    return text;
}

}

CommandLine parse_command_line(std::span<char const* const> arguments)
{
    std::optional<std::string_view> operand;
    std::map<std::string, std::string, std::less<>> settings;
    bool options_ended = false;
    for (std::string_view const argument : arguments) {
        if (options_ended || argument.empty() || argument == "-" || argument.front() != '-') {
            if (!operand)
                operand = argument;
        } else if (argument == "--") {
            options_ended = true;
        } else if (argument == "--help") {
            return answer(CommandLine::Action::help);
        } else if (argument == "--version") {
            return answer(CommandLine::Action::version);
        } else if (auto setting = setting_of(argument)) {
            settings[setting->first] = std::move(setting->second);
        } else {
            return refusal(argument, true);
        }
    }
    if (operand)
        return refusal(*operand, false);
    CommandLine command;
    command.settings = std::move(settings);
    return command;
}

std::optional<int> answer_command_line(CommandLine const& command, std::FILE* out, std::FILE* err)
{
    switch (command.action) {
    case CommandLine::Action::run:
        return std::nullopt;
    case CommandLine::Action::help:
        return write_answer(out, err, usage_text());
    case CommandLine::Action::version:
        return write_answer(out, err, version_line() + "\n");
    case CommandLine::Action::refuse:
        break;
    }
    std::fprintf(err, "zembriol: %s '%s'; try 'zembriol --help'\n",
        command.refused_option ? "unknown option" : "unexpected argument", shown(command.refused).c_str());
    return bad_argument_status;
}

std::string version_line() { return std::string("zembriol ") + ZEMBRIOL_VERSION; }

}
