/*
 * Reads the text once from left to right with a single position shared by all steps: records()
 * calls record() until the text is used up, and record() calls field() and then judges the
 * character after it. A break of the format throws, so no partial result is returned.
 */
#include "csv_reader.h"

#include <stdexcept>

namespace zembriol::testing {

namespace {

class CsvReader {
public:
    CsvReader(std::string_view text, char separator)
        : m_text(text)
        , m_separator(separator)
    {
    }

    std::vector<std::vector<std::string>> records()
    {
        std::vector<std::vector<std::string>> records;
        // A line end that closes the text starts no further record, and an empty text gives none.
        while (m_at < m_text.size())
            records.push_back(record());
        return records;
    }

private:
    std::vector<std::string> record()
    {
        std::vector<std::string> fields;
        for (;;) {
            fields.push_back(field());
            if (m_at >= m_text.size())
                throw std::runtime_error("the last record has no line end");
            char const c = m_text[m_at++];
            if (c == m_separator)
                continue;
            // CR counts only together with LF; a lone CR falls through to the throw.
            if (c == '\r' && m_at < m_text.size() && m_text[m_at] == '\n')
                ++m_at;
            else if (c != '\n')
                throw std::runtime_error("a stray character after a field");
            return fields;
        }
    }

    std::string field()
    {
        std::string value;
        if (m_at < m_text.size() && m_text[m_at] == '"') {
            ++m_at;
            for (;;) {
                if (m_at >= m_text.size())
                    throw std::runtime_error("a quoted field without its closing quote");
                char const c = m_text[m_at++];
                if (c != '"') {
                    value += c;
                } else if (m_at < m_text.size() && m_text[m_at] == '"') {
                    // A doubled quote stands for one: "a""b" in the text gives a"b.
                    value += '"';
                    ++m_at;
                } else {
                    // Whatever follows the closing quote is left for record() to check.
                    return value;
                }
            }
        }
        while (m_at < m_text.size() && m_text[m_at] != m_separator && m_text[m_at] != '\r' && m_text[m_at] != '\n') {
            if (m_text[m_at] == '"')
                throw std::runtime_error("a quote inside an unquoted field");
            value += m_text[m_at++];
        }
        return value;
    }

    // Only a view: the caller's text must outlive the reader.
    std::string_view m_text;
    char m_separator;
    std::size_t m_at { 0 };
};

}

std::vector<std::vector<std::string>> read_csv(std::string_view text, char separator)
{
    return CsvReader(text, separator).records();
}

}
