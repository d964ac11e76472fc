/*
 * Runs a calculation straight from the command line, either one result from two values or a batch
 * over a CSV file. The arguments are scanned twice: first to learn whether they belong to these
 * commands at all, then to split them into word, operands and settings. The lab settings are read
 * from those and handed to one_shot or batch, whose status is returned. Refused options and
 * settings arrive as exceptions and become a message and a status in one place.
 */
#include "app/calculation_command.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/batch.h"
#include "app/calculation.h"
#include "app/readings.h"
#include "app/results_log.h"
#include "ground/bad_setting.h"
#include "ground/messages.h"
#include "numeric/single_arithmetic.h"

namespace zembriol {

namespace {

constexpr int usage_status = 2;

// The options of these commands, each the setting it stands for.
struct OptionSetting {
    std::string_view option;
    std::string_view variable;
};
constexpr OptionSetting setting_options[] = {
    { "--units", "ZEMBRIOL_UNITS" },
    { "--decimal", "ZEMBRIOL_DECIMAL" },
};

// The word is the first operand and stays empty until one is seen. The operands hold only what
// follows it.
struct CommandArguments {
    std::string word;
    std::vector<std::string> operands;
    Settings settings;  // the values the options gave, in front of the environment
    bool exact { false };
};

bool is_command_word(std::string_view word) { return word == "batch" || calculation_named(word).has_value(); }

// The size test keeps a bare "--" from being an option. Arguments with a single dash are operands,
// so "-5" can be a value and "-" can name standard input.
bool is_option(std::string_view argument) { return argument.size() > 2 && argument.starts_with("--"); }

// The option of the table that `argument` names with no value after an
// equals sign: its value is then the next argument, as in `--units si`.
OptionSetting const* option_taking_next(std::string_view argument)
{
    for (auto const& setting : setting_options)
        if (argument == setting.option)
            return &setting;
    return nullptr;
}

// The first operand, if it is one of the words; every option of the line
// is taken as one of these commands' options.
std::optional<std::string_view> command_word(std::span<char const* const> arguments)
{
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        std::string_view const argument = arguments[index];
        if (argument == "--")
            return std::nullopt;
        // The first operand decides: if it is not a command word, later ones are not considered.
        if (!is_option(argument))
            return is_command_word(argument) ? std::optional(argument) : std::nullopt;
        // Skips the option's value, so that in "--units si tensile 5000 0.2" the word found is
        // "tensile" and not "si".
        if (option_taking_next(argument))
            ++index;
    }
    return std::nullopt;
}

// Throws the refusal's message for an option these commands do not take.
CommandArguments read_arguments(std::span<char const* const> arguments)
{
    CommandArguments command;
    bool options_ended = false;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        std::string_view const argument = arguments[index];
        // After "--" everything is an operand, so "batch -- --data.csv" reads a file whose name
        // starts with two dashes.
        if (options_ended || !is_option(argument)) {
            if (!options_ended && argument == "--") {
                options_ended = true;
                continue;
            }
            if (command.word.empty())
                command.word = argument;
            else
                command.operands.emplace_back(argument);
            continue;
        }
        if (argument == "--exact") {
            command.exact = true;
            continue;
        }
        if (auto const* setting = option_taking_next(argument)) {
            // Tested before the index is advanced below, which would otherwise read past the last
            // argument.
            if (index + 1 == arguments.size())
                throw std::invalid_argument("option '" + std::string(argument) + "' needs a value");
            command.settings.give(
                std::string(setting->variable), std::string(arguments[++index]), std::string(setting->option));
            continue;
        }
        // Handles the form with an equals sign. In "--units=si" the sign is at 7, so the name is
        // "--units" and the value "si". An empty value is passed on as given. "--exact=1" ends up
        // unknown, since --exact is not in the table.
        auto const equals = argument.find('=');
        bool known = false;
        for (auto const& setting : setting_options) {
            if (equals != std::string_view::npos && argument.substr(0, equals) == setting.option) {
                command.settings.give(std::string(setting.variable), std::string(argument.substr(equals + 1)),
                    std::string(setting.option));
                known = true;
            }
        }
        if (!known)
            throw std::invalid_argument("unknown option '" + std::string(argument) + "'");
    }
    return command;
}

// The arithmetic the pages use: the software unit when NO87 is set.
FloatingPointUnit float_unit_of(Settings const& settings)
{
    // Hardware is only a request here; the unit used is the one available_floating_point_unit
    // returns.
    return available_floating_point_unit(
        settings.value("NO87") ? FloatingPointUnit::emulation : FloatingPointUnit::hardware);
}

int written(CommandStreams streams, std::string const& text)
{
    bool const whole = std::fwrite(text.data(), 1, text.size(), streams.out) == text.size();
    // The flush comes first in the condition so that it runs even after a short write. Success
    // needs both, because buffered text may fail only when it is flushed.
    if (std::fflush(streams.out) == 0 && whole)
        return one_shot_status::computed;
    std::fprintf(streams.err, "zembriol: cannot write the result: %s\n", std::strerror(errno));
    return one_shot_status::write_failed;
}

int one_shot(
    Calculation calculation, CommandArguments const& command, LabSettings const& settings, CommandStreams streams)
{
    auto const& rule = rule_of(calculation);
    // Exactly two values are needed, in the order of the rule. For elongation the original length
    // comes before the final length.
    if (command.operands.size() != 2) {
        std::fprintf(streams.err, "zembriol: %s takes two values: %s %s; try 'zembriol --help'\n", command.word.c_str(),
            std::string(quantity_name(rule.first)).c_str(), std::string(quantity_name(rule.second)).c_str());
        return usage_status;
    }
    CalculationRecord record;
    record.calculation = calculation;
    record.units = settings.units;
    auto refused = read_value(rule.first, command.operands[0], record.first);
    if (!refused)
        refused = read_value(rule.second, command.operands[1], record.second);
    if (refused) {
        std::fprintf(streams.err, "zembriol: %s\n", refused->c_str());
        return one_shot_status::bad_value;
    }
    evaluate_keeping_fault(record, float_unit_of(command.settings));
    // Returns before any text is built, so a fault writes to the error stream only and leaves the
    // output empty.
    if (record.error) {
        std::fprintf(streams.err, "zembriol: %s\n", std::string(error_message(*record.error)).c_str());
        return one_shot_status::run_time_error;
    }
    // The single calculation reads and shows numbers with a decimal point whatever the decimal
    // setting is; only batch passes that setting on.
    auto const fields = result_fields(record, DecimalMark::point);
    // Converted because result_unit gives code page 437, while this text is written as UTF-8.
    auto const unit = utf8_of(result_unit(calculation, settings.units));
    std::string text = fields.shown + " " + unit + "\n";
    if (command.exact) {
        auto const exact = exact_shown(record);
        text += "exact: ";
        text += exact ? shown_without_fill(*exact) + " " + unit : std::string("none");
        text += fields.differs == "yes" ? " (the shown result differs)\n" : " (the shown result is the same)\n";
    }
    return written(streams, text);
}

int batch(CommandArguments const& command, LabSettings const& settings, CommandStreams streams)
{
    if (command.operands.size() > 1) {
        std::fprintf(streams.err, "zembriol: batch reads one file (or - for standard input); try 'zembriol --help'\n");
        return usage_status;
    }
    BatchOptions options { streams.in, streams.out, streams.err, settings.units, settings.decimal_mark,
        float_unit_of(command.settings) };
    std::FILE* file = nullptr;
    // Declared outside the block because options.input_name points into it until run_batch
    // returns.
    std::string name;
    if (!command.operands.empty() && command.operands[0] != "-") {
        name = command.operands[0];
        // Binary mode hands the reader the file's bytes unchanged, with no translation of line
        // ends on Windows.
        file = std::fopen(name.c_str(), "rb");
        if (!file) {
            std::fprintf(
                streams.err, "zembriol: cannot read %s: %s\n", shown_value(name).c_str(), std::strerror(errno));
            return batch_status::malformed_input;
        }
        options.in = file;
        // Replaced only after the file is open, since the displayable form may differ from the
        // path that has to be opened.
        name = shown_value(name);
        options.input_name = name.c_str();
    }
    int const status = run_batch(options);
    // Closes only a file opened here; the input stream passed in stays open for the caller.
    if (file)
        std::fclose(file);
    return status;
}

}

std::optional<int> run_calculation_command(std::span<char const* const> arguments, CommandStreams streams)
{
    // An empty result tells the caller that the line is not for these commands. This comes before
    // the options are read, so an unknown option is refused only when a command word is present.
    if (!command_word(arguments))
        return std::nullopt;
    try {
        auto const command = read_arguments(arguments);
        auto const settings = read_lab_settings(command.settings);
        if (command.word == "batch")
            return batch(command, settings, streams);
        // The lookup cannot be empty: command_word accepted this same first operand as "batch" or
        // a calculation's name, and "batch" has been handled above.
        return one_shot(*calculation_named(command.word), command, settings, streams);
    } catch (BadSetting const& bad) {
        std::fprintf(streams.err, "zembriol: %s\n", bad.what());
        return bad.status();
    } catch (std::invalid_argument const& refused) {
        std::fprintf(streams.err, "zembriol: %s; try 'zembriol --help'\n", refused.what());
        return usage_status;
    }
}

}
