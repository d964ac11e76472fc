/*
 * Reads the arguments into a CommandLine, then either answers it with an exit status or lets the
 * program run. ArgumentReader goes through the arguments once, from left to right, with a cursor
 * that read() and take_option() both advance, and judges the line as a whole after the loop. A
 * refusal sets the action to refuse, which stops the loop and skips the closing checks.
 * answer_command_line() then chooses by that action, with help and version going to out and a
 * refusal to err.
 */
#include "cli/command_line.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "cli/options.h"

namespace zembriol {

namespace {

constexpr int answered_status = 0;
constexpr int write_failed_status = 1;
constexpr int bad_argument_status = 2;

// Writes the whole text and flushes it: a full disk or a closed reader is
// a failure to report, not an answer given.
int write_answer(std::FILE* out, std::FILE* err, std::string const& text)
{
    // fwrite may do no more than fill the stream's buffer, so a full disk can come to light only
    // at the flush. Both outcomes are needed for success.
    bool const written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if (std::fflush(out) == 0 && written)
        return answered_status;
    std::fprintf(err, "zembriol: cannot write the answer: %s\n", std::strerror(errno));
    return write_failed_status;
}

// An argument as the message shows it: control characters as \xNN, so that
// the message stays one line and sends the terminal nothing but text.
std::string shown(std::string_view argument)
{
    std::string text = "'";
    for (char const c : argument) {
        // Made unsigned so that bytes from 0x80 up compare above 0x20 and are kept; a tab becomes
        // \x09.
        auto const byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            text += c;
            continue;
        }
        // Room for the backslash, the x, two hexadecimal digits and the terminating null.
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
        text += escaped;
    }
    return text + "'";
}

OptionSpec const* long_option(std::string_view name)
{
    // The name has to match in full: --disp does not find display.
    for (auto const& option : option_table())
        if (option.name == name)
            return &option;
    return nullptr;
}

OptionSpec const* short_option(char name)
{
    // Options without a letter carry '\0', and the first test keeps that mark from counting as a
    // match.
    for (auto const& option : option_table())
        if (option.short_name != '\0' && option.short_name == name)
            return &option;
    return nullptr;
}

// Reads the arguments in order; the first one that cannot be taken ends
// the reading with its refusal.
class ArgumentReader {
public:
    explicit ArgumentReader(std::span<char const* const> arguments)
        : m_arguments(arguments)
    {
    }

    CommandLine read()
    {
        // The cursor moves on before take() runs, so that a setting can find its value at m_next.
        while (m_next < m_arguments.size() && m_command.action != CommandLine::Action::refuse)
            take(m_arguments[m_next++]);
        // These checks wait for the end because --help is refused for what follows it as well as
        // for what precedes it.
        if (m_command.action != CommandLine::Action::refuse)
            m_answer ? check_answer_alone() : check_operands();
        // The result is moved out, so a reader serves for one read() only.
        return std::move(m_command);
    }

private:
    void take(std::string_view argument)
    {
        // The order of the tests matters: an empty argument is caught before front() is called,
        // and -- is matched whole before the prefix test would take it for an option without a
        // name. Short options stand singly, so -hV, three characters long, is refused.
        if (m_options_ended || argument.empty() || argument == "-" || argument.front() != '-')
            m_command.operands.emplace_back(argument);
        else if (argument == "--")
            m_options_ended = true;
        else if (argument.starts_with("--"))
            take_long(argument);
        else if (auto const* option = argument.size() == 2 ? short_option(argument[1]) : nullptr)
            take_option(*option, argument, std::nullopt);
        else
            refuse("unknown option " + shown(argument));
    }

    void take_long(std::string_view argument)
    {
        // The first = splits the argument, so a value may hold others. In --units=si it is at 7,
        // giving the five characters from 2 as the name and si as the value.
        auto const equals = argument.find('=');
        auto const name = argument.substr(2, equals == std::string_view::npos ? std::string_view::npos : equals - 2);
        auto const* option = long_option(name);
        if (!option)
            return refuse("unknown option " + shown(argument));
        std::optional<std::string_view> value;
        // --log= gives an empty value, which differs from none: the next argument is then not
        // taken.
        if (equals != std::string_view::npos)
            value = argument.substr(equals + 1);
        take_option(*option, argument, value);
    }

    void take_option(OptionSpec const& option, std::string_view argument, std::optional<std::string_view> value)
    {
        // Messages use the long name even when the short one was typed.
        std::string const given_as = "--" + std::string(option.name);
        if (option.kind != OptionSpec::Kind::setting) {
            if (value)
                return refuse("option " + shown(given_as) + " takes no value, not " + shown(argument));
            // Only the first such option is kept, but each is counted, so --help --version is
            // refused.
            ++m_answers;
            if (!m_answer)
                m_answer = &option;
            return;
        }
        if (!value) {
            if (m_next == m_arguments.size())
                return refuse("option " + shown(given_as) + " needs a value (" + std::string(option.value) + ")");
            // The next argument is the value whatever it looks like: --log --help names a file
            // called --help.
            value = m_arguments[m_next++];
        }
        m_command.settings.give(std::string(option.variable), std::string(*value), given_as);
        ++m_settings;
    }

    // The program takes no operand: the first one is refused.
    void check_operands()
    {
        if (!m_command.operands.empty())
            refuse("unexpected argument " + shown(m_command.operands.front()));
    }

    // --help and --version answer only alone; with anything else the
    // command line is refused, so that no part of it is half taken.
    void check_answer_alone()
    {
        // The -- mark counts as another argument too, so --help -- is refused even with nothing
        // after it.
        if (m_answers > 1 || m_settings > 0 || !m_command.operands.empty() || m_options_ended)
            return refuse("option " + shown("--" + std::string(m_answer->name)) + " takes no other argument");
        m_command.action
            = m_answer->kind == OptionSpec::Kind::help ? CommandLine::Action::help : CommandLine::Action::version;
    }

    void refuse(std::string message)
    {
        m_command.action = CommandLine::Action::refuse;
        m_command.refusal = std::move(message);
    }

    std::span<char const* const> m_arguments;
    std::size_t m_next { 0 };
    bool m_options_ended { false };
    OptionSpec const* m_answer { nullptr };
    int m_answers { 0 };
    int m_settings { 0 };
    CommandLine m_command;
};

}

CommandLine parse_command_line(std::span<char const* const> arguments) { return ArgumentReader(arguments).read(); }

std::optional<int> answer_command_line(CommandLine const& command, std::FILE* out, std::FILE* err)
{
    switch (command.action) {
    case CommandLine::Action::run:
        return std::nullopt;
    case CommandLine::Action::help:
        return write_answer(out, err, usage_text());
    case CommandLine::Action::version:
        return write_answer(out, err, version_text());
    case CommandLine::Action::refuse:
        break;
    }
    std::fprintf(err, "zembriol: %s; try 'zembriol --help'\n", command.refusal.c_str());
    return bad_argument_status;
}

std::string version_text()
{
    return std::string("zembriol ") + ZEMBRIOL_VERSION
        + "\n"
          "Copyright (c) 2026 The Zembriol Project contributors\n"
          "License: MIT <https://opensource.org/licenses/MIT>\n"
          "This is free software: you are free to change and redistribute it.\n"
          "There is NO WARRANTY, to the extent permitted by law.\n";
}

}
