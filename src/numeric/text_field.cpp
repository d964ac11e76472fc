#include "numeric/text_field.h"

#include <algorithm>

#include "numeric/field_blanks.h"

namespace zembriol {

namespace {

// A quoted text: everything up to the closing quote, or to the end of the
// line when the quote is never closed.
TextField quoted_text(std::string_view line, std::size_t open_quote)
{
    std::size_t const first = open_quote + 1;
    std::size_t const close_quote = line.find('"', first);
    if (close_quote == std::string_view::npos)
        return { std::string(line.substr(first)), line.size() };
    std::string text(line.substr(first, close_quote - first));
    return { std::move(text), skip_field_blanks(line, close_quote + 1) };
}

// An unquoted text: up to the next comma, without its trailing spaces.
TextField plain_text(std::string_view line, std::size_t first)
{
    std::size_t comma = line.find(',', first);
    if (comma == std::string_view::npos)
        comma = line.size();
    std::size_t last = comma;
    while (last > first && line[last - 1] == ' ')
        --last;
    return { std::string(line.substr(first, last - first)), comma };
}

}

TextField parse_text_field(std::string_view line, std::size_t start)
{
    std::size_t const first = skip_field_blanks(line, std::min(start, line.size()));
    if (first < line.size() && line[first] == '"')
        return quoted_text(line, first);
    return plain_text(line, first);
}

}
