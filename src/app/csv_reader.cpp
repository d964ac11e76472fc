/*
 * Splits a stream into records with one byte of lookahead. The field readers stop in front of the
 * separator or line break, and next() consumes it and decides whether the record goes on. Input
 * passes through peek(), which refills the buffer, and take(), which also keeps the line and
 * record size counts that the errors rely on.
 */
#include "app/csv_reader.h"

#include <cerrno>
#include <cstring>

namespace zembriol {

namespace {

constexpr std::size_t buffer_size = 1 << 16;
constexpr int end_of_input = -1;

}

CsvReader::CsvReader(std::FILE* in, char separator)
    : m_in(in)
    , m_separator(separator)
    , m_buffer(buffer_size)
{
}

// Overwrites the buffer, so it may run only once every byte in it is consumed. A short read is
// fine; zero bytes mean the end unless the stream reports an error.
bool CsvReader::fill()
{
    m_position = 0;
    m_end = std::fread(m_buffer.data(), 1, m_buffer.size(), m_in);
    if (m_end == 0 && std::ferror(m_in))
        throw CsvFormatError(m_line, std::string("cannot be read: ") + std::strerror(errno));
    return m_end > 0;
}

int CsvReader::peek()
{
    if (m_position == m_end && !fill())
        return end_of_input;
    // The cast keeps a 0xFF byte, 255, apart from end_of_input, -1.
    return static_cast<unsigned char>(m_buffer[m_position]);
}

int CsvReader::take()
{
    int const c = peek();
    if (c == end_of_input)
        return c;
    ++m_position;
    if (++m_record_bytes > max_record_bytes)
        throw CsvFormatError(m_record_line, "a record longer than 1 MiB");
    // CR LF counts as one line: the CR is passed over when LF follows, and the LF then counts.
    if (c == '\n' || (c == '\r' && peek() != '\n'))
        ++m_line;
    return c;
}

void CsvReader::read_quoted(std::string& field)
{
    // Kept because m_line moves on with line breaks inside the quotes.
    std::size_t const opened = m_line;
    take();
    for (;;) {
        int const c = take();
        if (c == end_of_input)
            throw CsvFormatError(opened, "a quoted field is not closed");
        if (c != '"') {
            field += static_cast<char>(c);
            continue;
        }
        // The byte after a quote decides: a second quote is a literal one, while a separator, line
        // break or end closes the field and stays unread for next().
        int const next = peek();
        if (next == '"') {
            take();
            field += '"';
            continue;
        }
        if (next != end_of_input && next != m_separator && next != '\r' && next != '\n')
            throw CsvFormatError(m_line, "text after the closing quote of a field");
        return;
    }
}

void CsvReader::read_unquoted(std::string& field)
{
    for (;;) {
        int const c = peek();
        if (c == end_of_input || c == m_separator || c == '\r' || c == '\n')
            return;
        if (c == '"')
            throw CsvFormatError(m_line, "a quote inside a field that is not quoted");
        field += static_cast<char>(take());
    }
}

// The next field of the record, reusing the strings of the last one.
std::string& CsvReader::next_field(std::vector<std::string>& fields, std::size_t& used)
{
    if (used == fields.size())
        fields.emplace_back();
    auto& field = fields[used++];
    field.clear();
    return field;
}

bool CsvReader::next(std::vector<std::string>& fields)
{
    if (m_at_start) {
        m_at_start = false;
        // peek() must come first, as it fills the buffer that the other tests look into.
        if (peek() == 0xEF && m_end - m_position >= 3 && std::memcmp(&m_buffer[m_position], "\xEF\xBB\xBF", 3) == 0)
            m_position += 3;
    }
    for (;;) {
        if (peek() == end_of_input)
            return false;
        m_record_line = m_line;
        m_record_bytes = 0;
        std::size_t used = 0;
        bool quoted = false;
        for (;;) {
            auto& field = next_field(fields, used);
            if (peek() == '"') {
                quoted = true;
                read_quoted(field);
            } else {
                read_unquoted(field);
            }
            // After "a," at the end of the input the separator starts another field, so the record
            // has two, the second empty.
            int const c = take();
            if (c == m_separator)
                continue;
            if (c == '\r' && peek() == '\n')
                take();
            break;
        }
        // Drops strings left from a longer earlier record.
        fields.resize(used);
        // A line holding just "" is a record with one empty field, hence the quoted flag.
        bool const empty_line = used == 1 && fields.front().empty() && !quoted;
        if (!empty_line)
            return true;
    }
}

}
