#include "app/csv.h"

namespace zembriol {

namespace {

void append_field(std::string& out, std::string const& field)
{
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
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

}

std::string csv_record(std::span<std::string const> fields)
{
    std::string out;
    for (std::size_t index = 0; index < fields.size(); ++index) {
        if (index > 0)
            out += ',';
        append_field(out, fields[index]);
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

}
