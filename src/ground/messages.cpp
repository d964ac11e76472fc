/*
 * Maps message ids to fixed texts through a constant table searched from the top. Run-time error
 * codes enter the table through message_id_of, so the id and not the bare code is the key, and a
 * caller holding a code converts it the same way before the lookup.
 */
#include "ground/messages.h"

#include "ground/run_time_error.h"

namespace zembriol {

namespace {

struct Message {
    // The texts are string literals, so a view returned from the table stays valid for the whole
    // run.
    std::uint16_t id;
    std::string_view text;
};

// clang-format off
constexpr Message messages[] = {
    { message_id_of(error_code::illegal_function_call), "Illegal function call" },
    { message_id_of(error_code::overflow), "Overflow" },
    { message_id_of(error_code::out_of_memory), "Out of memory" },
    { message_id_of(error_code::division_by_zero), "Division by zero" },
    { message_id_of(error_code::type_mismatch), "Type mismatch" },
    { message_id_of(error_code::device_io_error), "Device I/O error" },
    { message_id_of(error_code::input_past_end), "Input past end of file" },
    { message_id::unprintable_error, "Unprintable error" },
    { message_id::redo_from_start, "Redo from start" },
    { message_id::hit_any_key, "Hit any key to return to system" },
    { message_id::in, " in " },
    { message_id::module, "module " },
    { message_id::at_address, " at address " },
    { message_id::break_report, "*Break*" },
    { message_id::old_system, "Requires DOS 2.10 or later" },
};
// clang-format on

// The text of the id, or an empty text when the table has none (no message
// is empty).
constexpr std::string_view find_text(std::uint16_t id)
{
    for (auto const& message : messages) {
        if (message.id == id)
            return message.text;
    }
    return {};
}

static_assert(!find_text(message_id::unprintable_error).empty(), "the fallback text is in the table");

}

std::string_view lookup_message(std::uint16_t id)
{
    // Code 11 becomes id 0x100B and finds "Division by zero"; code 9 becomes 0x1009, which has no
    // row, and takes the fallback.
    auto const text = find_text(id);
    return text.empty() ? find_text(message_id::unprintable_error) : text;
}

}
