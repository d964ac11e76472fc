/*
 * Turns a text into a number or into a refusal that opens with the quantity's name. An empty text,
 * an overlong one and a failed conversion are tested in that order, each returning at once. The
 * caller's value is written only after all three tests, so a refusal leaves it untouched.
 */
#include "app/readings.h"

#include "ground/bad_setting.h"
#include "ground/messages.h"
#include "input/entry_statement.h"

namespace zembriol {

namespace {

// As long as the line editor lets a line be.
constexpr std::size_t longest_value = 255;

// The text as a message quotes it, on one line.
std::string quoted(std::string_view text) { return "'" + shown_value(text) + "'"; }

}

std::optional<std::string> read_value(Quantity quantity, std::string_view text, TypedValue& value)
{
    std::string const name = "the " + std::string(quantity_name(quantity));
    if (text.empty())
        return name + " is missing";
    if (text.size() > longest_value)
        return name + " is longer than " + std::to_string(longest_value) + " characters";
    auto const line = convert_number_line(text);
    if (!line.field) {
        std::string message = name + " " + quoted(text) + " is not a number";
        // The bracketed reason appears only when the conversion gives an error code.
        if (line.error)
            message += " (" + std::string(error_message(*line.error)) + ")";
        return message;
    }
    value.typed = std::string(text);
    value.value = line.field->value;
    value.exact = line.field->exact;
    return std::nullopt;
}

}
