#pragma once

// The input layer (src/input/): the entry statement and its line editor,
// which is fed keys by one loop outside it. It includes numeric/, console/,
// keyboard/ and ground/ only.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "console/machine.h"
#include "ground/single.h"
#include "numeric/number_field.h"

namespace zembriol {

// A destination of the statement: a text or a Single variable.
using EntryTarget = std::variant<std::string*, Single*>;

struct EntryOptions {
    bool no_question_mark { false };  // true: nothing is written after the prompt
    bool no_line_end { false };  // true: the cursor stays where Enter left it
    std::string* accepted_line { nullptr };  // when given, receives the line that was accepted
};

// A line as the statement takes it for one Single target: the number field
// it converts to, or why it would be answered with "Redo from start" (the
// run-time error a field raised; none for a misplaced separator).
struct NumberLine {
    std::optional<NumberField> field;
    std::optional<std::uint16_t> error;
};
NumberLine convert_number_line(std::string_view line);

// Prompts, reads one line with the line editor and assigns every target, or
// answers "Redo from start" and asks again until a line converts.
void entry_statement(
    Machine& machine, std::string_view prompt, EntryOptions options, std::span<EntryTarget const> targets);

}
