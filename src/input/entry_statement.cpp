/*
 * Prompts for a line and stores its comma-separated fields in string and number variables, asking
 * again until a line is accepted. A line is converted completely before anything is assigned, so a
 * refused line leaves the targets as they were. Run-time errors raised by a field are caught and
 * shown on the console, while those thrown by the line editor pass through to the caller.
 */
#include "input/entry_statement.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "ground/messages.h"
#include "ground/run_time_error.h"
#include "input/line_input.h"
#include "numeric/number_field.h"
#include "numeric/text_field.h"

namespace zembriol {

namespace {

using FieldValue = std::variant<std::string, Single>;

// The fields of a typed line, one per target, or the reason it was refused:
// a misplaced separator (no code) or the run-time error a field raised.
struct Conversion {
    // After a refusal this holds just the fields converted so far, so it is meaningful only when
    // `accepted` is set.
    std::vector<FieldValue> values;
    bool accepted { false };
    std::optional<std::uint16_t> error;
};

// Visiting a target selects the parser by the pointer's type; the pointer itself is not used, so
// parsing cannot change a variable. The second member of the result is the index where the field
// stopped.
struct FieldVisitor {
    std::string_view line;
    std::size_t start;

    std::pair<FieldValue, std::size_t> operator()(std::string*) const
    {
        auto field = parse_text_field(line, start);
        return { std::move(field.text), field.separator };
    }
    std::pair<FieldValue, std::size_t> operator()(Single*) const
    {
        auto field = parse_number_field(line, start);
        return { field.value, field.separator };
    }
};

// Each field must be followed by a comma, the last one by the end of the line.
bool well_separated(std::string_view line, std::size_t separator, bool last)
{
    // The size test comes before the index, because a field may stop at the end of the line. With
    // two targets and the line "5", the first field stops at 1, the line's size, and the line is
    // refused for having too few fields.
    return last ? separator == line.size() : separator < line.size() && line[separator] == ',';
}

Conversion convert_fields(std::string_view line, std::span<EntryTarget const> targets)
{
    Conversion conversion;
    std::size_t start = 0;
    try {
        for (std::size_t index = 0; index < targets.size(); ++index) {
            auto [value, separator] = std::visit(FieldVisitor { line, start }, targets[index]);
            conversion.values.push_back(std::move(value));
            bool const last = index + 1 == targets.size();
            // Returning here leaves `accepted` false and `error` empty, so the user sees the redo
            // message without an error text.
            if (!well_separated(line, separator, last))
                return conversion;
            // Steps over the comma. After the last field the value is past the end of the line,
            // but the loop is over and it goes unused.
            start = separator + 1;
        }
    } catch (RunTimeError const& error) {
        conversion.error = error.code();
        return conversion;
    }
    conversion.accepted = true;
    return conversion;
}

// Needs the values of an accepted conversion: one per target, in the same order, each of its
// target's type. std::get throws on a mismatched type.
void assign_targets(std::span<EntryTarget const> targets, std::vector<FieldValue>& values)
{
    for (std::size_t index = 0; index < targets.size(); ++index) {
        if (auto* text = std::get_if<std::string*>(&targets[index]))
            **text = std::get<std::string>(values[index]);
        else
            *std::get<Single*>(targets[index]) = std::get<Single>(values[index]);
    }
}

// With output redirected and the keyboard as input, the line end goes to the
// redirected output and, once more, to the screen the line was typed on.
void end_typed_line(Console& console)
{
    console.end_line();
    if (console.output().output_redirected() && !console.input_redirected())
        console.screen().end_line();
}

void answer_refused_line(Console& console, std::optional<std::uint16_t> error)
{
    // A field error gets its text on a separate line ahead of the redo message, for example
    // "Overflow".
    if (error) {
        console.end_line();
        console.write_text(error_message(*error));
    }
    console.end_line();
    console.write_text(lookup_message(message_id::redo_from_start));
    console.end_line();
}

}

// Has three outcomes: the field when it reaches the end of the line, the error code when parsing
// raised one, and an empty result when something follows the number.
NumberLine convert_number_line(std::string_view line)
{
    try {
        auto field = parse_number_field(line, 0);
        if (!well_separated(line, field.separator, true))
            return {};
        return { std::move(field), std::nullopt };
    } catch (RunTimeError const& error) {
        return { std::nullopt, error.code() };
    }
}

void entry_statement(
    Machine& machine, std::string_view prompt, EntryOptions options, std::span<EntryTarget const> targets)
{
    auto& console = machine.console;
    for (;;) {
        console.write_text(prompt);
        if (!options.no_question_mark)
            console.write_text("? ");
        auto const line = edit_line(machine);
        // Done before the conversion, so the line end is written for refused lines as well.
        if (!options.no_line_end)
            end_typed_line(console);
        auto conversion = convert_fields(line, targets);
        if (conversion.accepted) {
            assign_targets(targets, conversion.values);
            if (options.accepted_line)
                *options.accepted_line = line;
            return;
        }
        answer_refused_line(console, conversion.error);
    }
}

}
