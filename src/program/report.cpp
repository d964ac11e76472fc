#include "program/report.h"

#include <chrono>

#include "ground/messages.h"

namespace zembriol {

namespace {

// The one module of the application, as reports name it: an 8-character field.
constexpr std::string_view module_name = "KLOW    ";
constexpr std::string_view line_end = "\r\n";

// The closing prompt's wording when the run goes on at the menu.
constexpr std::string_view return_to_menu_text = "Hit any key to return to menu";

// Keys pressed before this much time has passed after the prompt do not count.
constexpr std::chrono::milliseconds prompt_pause { 250 };

// FNV-1a over bytes: fixed and portable, so a location reads the same on
// every machine and in every build of the same source.
constexpr std::uint32_t fnv_offset_basis = 2166136261u;
constexpr std::uint32_t fnv_prime = 16777619u;

constexpr std::uint32_t fnv1a(std::uint32_t hash, std::uint8_t byte) { return (hash ^ byte) * fnv_prime; }

constexpr std::uint16_t fold(std::uint32_t hash) { return static_cast<std::uint16_t>((hash >> 16) ^ (hash & 0xFFFFu)); }

void append_hex4(std::string& out, std::uint16_t value)
{
    constexpr std::string_view digits = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += digits[(value >> shift) & 0xF];
}

}

CodeLocation location_of(FailingStep where)
{
    std::uint32_t hash = fnv_offset_basis;
    for (char c : module_name)
        hash = fnv1a(hash, static_cast<std::uint8_t>(c));
    auto const segment = fold(hash);

    for (char c : where.name())
        hash = fnv1a(hash, static_cast<std::uint8_t>(c));
    return { segment, fold(hash) };
}

std::string format_location(CodeLocation location)
{
    std::string text;
    append_hex4(text, location.segment);
    text += ':';
    append_hex4(text, location.offset);
    return text;
}

std::string report_text(std::uint16_t code, CodeLocation location)
{
    std::string text { line_end };
    text += error_message(code);
    if (code < error_code::old_system) {
        text += lookup_message(message_id::in);
        text += lookup_message(message_id::module);
        text += module_name;
        text += lookup_message(message_id::at_address);
        text += format_location(location);
    }
    text += line_end;
    return text;
}

ErrorReporter::ErrorReporter(Host& host, Console& console, Keyboard& keyboard)
    : m_host(host)
    , m_console(console)
    , m_keyboard(keyboard)
{
}

void ErrorReporter::report_run_time_error(RunTimeError const& error)
{
    m_current_error = error.code();
    m_console.teletype_write(report_text(error.code(), location_of(error.where())));
}

void ErrorReporter::report_break()
{
    m_keyboard.discard_type_ahead();
    m_current_error = error_code::break_report;
    m_console.teletype_write(lookup_message(message_id::break_report));
}

void ErrorReporter::return_to_system_prompt() { prompt_for_key(lookup_message(message_id::hit_any_key)); }

void ErrorReporter::return_to_menu_prompt() { prompt_for_key(return_to_menu_text); }

void ErrorReporter::prompt_for_key(std::string_view text)
{
    if (m_console.input_redirected() || m_console.output().output_redirected())
        return;
    std::string prompt { line_end };
    prompt += text;
    m_console.teletype_write(prompt);
    // The pause waits on the host's clock, never spinning; whatever was
    // typed meanwhile is thrown away with the type-ahead.
    auto const deadline = m_host.now() + std::chrono::duration_cast<HostTime>(prompt_pause);
    while (m_host.now() < deadline)
        m_keyboard.wait_for_event(deadline);
    m_keyboard.discard_type_ahead();
    m_keyboard.wait_for_keystroke();
    m_console.teletype_write(line_end);
}

bool ErrorReporter::prompt_due() const { return m_current_error != 0 && m_current_error < error_code::old_system; }

}
