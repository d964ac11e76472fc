#include "app/csv.h"

namespace zembriol {

void append_csv_field(std::string& out, std::string_view field, char separator)
{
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

}
