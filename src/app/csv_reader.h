#pragma once

#include <cstddef>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace zembriol {

// A text that breaks the CSV format, and the line it was found on.
class CsvFormatError : public std::runtime_error {
public:
    CsvFormatError(std::size_t line, std::string const& what)
        : std::runtime_error(what)
        , m_line(line)
    {
    }
    std::size_t line() const { return m_line; }

private:
    std::size_t m_line;
};

// Records of separated values read as RFC 4180 has them, one at a time from
// a stream, through a buffer of fixed size: quoted fields may hold the
// separator, doubled quotes and line breaks; records end with CR LF, LF or
// CR. Empty lines are skipped and a UTF-8 byte order mark at the start is
// dropped. A record may be up to `max_record_bytes` long.
class CsvReader {
public:
    static constexpr std::size_t max_record_bytes = 1 << 20;

    CsvReader(std::FILE* in, char separator);

    // The next record's fields; false at the end of the input. Throws
    // CsvFormatError for a broken quote, a record too long or a read error.
    bool next(std::vector<std::string>& fields);
    // The line the last record started on (1 for the first).
    std::size_t record_line() const { return m_record_line; }

private:
    int peek();
    int take();
    bool fill();
    void read_quoted(std::string& field);
    void read_unquoted(std::string& field);
    std::string& next_field(std::vector<std::string>& fields, std::size_t& used);

    std::FILE* m_in;
    char m_separator;
    std::vector<char> m_buffer;
    std::size_t m_position { 0 };
    std::size_t m_end { 0 };
    bool m_at_start { true };
    std::size_t m_line { 1 };
    std::size_t m_record_line { 1 };
    std::size_t m_record_bytes { 0 };
};

}
