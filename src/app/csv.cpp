/*
 * Builds CSV text in two separate steps: one guards a field's content against being read as a
 * formula, the other quotes fields and joins them into a record. A caller that wants both must
 * guard first, because a field already quoted starts with a double quote and the guard would not
 * see the character behind it.
 */
#include "app/csv.h"

#include <utility>

namespace zembriol {

void append_csv_field(std::string& out, std::string_view field, char separator)
{
    // The zero ends the list, which find_first_of takes as a C string; it does not itself force
    // quotes.
    char const specials[] = { separator, '"', '\r', '\n', '\0' };
    if (field.find_first_of(specials) == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

std::string csv_record(std::span<std::string const> fields, char separator)
{
    std::string out;
    for (std::size_t index = 0; index < fields.size(); ++index) {
        if (index > 0)
            out += separator;
        append_csv_field(out, fields[index], separator);
    }
    out += "\r\n";
    return out;
}

std::string spreadsheet_text(std::string field)
{
    constexpr std::string_view formula_starts = "=+-@\t\r";
    if (!field.empty() && formula_starts.find(field.front()) != std::string_view::npos)
        field.insert(field.begin(), '\'');
    return field;
}

namespace {

// A minus, digits with decimal marks among them, and at most an exponent.
bool is_negative_number(std::string_view field)
{
    if (field.size() < 2 || field.front() != '-')
        return false;
    auto const exponent = field.find_first_of("eE");
    // For "-2.5E+3" the exponent is at 4, so three characters from 1 give "2.5".
    auto const mantissa = field.substr(1, exponent == std::string_view::npos ? std::string_view::npos : exponent - 1);
    if (mantissa.find_first_not_of("0123456789.,") != std::string_view::npos
        || mantissa.find_first_of("0123456789") == std::string_view::npos)
        return false;
    if (exponent == std::string_view::npos)
        return true;
    auto digits = field.substr(exponent + 1);
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        digits.remove_prefix(1);
    // "-2E" fails here for want of exponent digits, so it is treated as text.
    return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
}

}

std::string spreadsheet_cell(std::string field)
{
    return is_negative_number(field) ? field : spreadsheet_text(std::move(field));
}

}
