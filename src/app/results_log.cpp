/*
 * Builds CSV rows from calculation records and sends them to a log file through a queue. A row
 * holds the time, the offset and the calculation's name, then a pair of fields per quantity, then
 * the result fields; header() goes through the same quantities and result names, so rows and
 * header must change together. Numbers get their decimal mark first, and the fields are then
 * joined with the separator that suits it. record() queues the finished text and write_unwritten()
 * empties the queue from the front, so rows reach the file in the order of their calculations.
 */
#include "app/results_log.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/csv.h"
#include "ground/messages.h"
#include "ground/page_text.h"

namespace zembriol {

namespace {

#if !(defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L)
// For a library without the floating-point to_chars (the web build's): the
// fewest significant digits that read back, laid out as to_chars lays out
// its shortest form (fixed unless scientific is shorter).
std::string shortest_by_printf(Single value)
{
    std::array<char, 32> text {};
    // Infinity and NaN have no 'e' for the layout below to split at, so they leave here as %g
    // writes them.
    if (!std::isfinite(value)) {
        std::snprintf(text.data(), text.size(), "%g", static_cast<double>(value));
        return text.data();
    }
    for (int precision = 1; precision < 9; ++precision) {
        std::snprintf(text.data(), text.size(), "%.*e", precision - 1, static_cast<double>(value));
        if (std::strtof(text.data(), nullptr) == value)
            break;
    }
    std::string_view const scientific = text.data();
    auto const e = scientific.find('e');
    std::string sign = scientific.starts_with('-') ? "-" : "";
    std::string digits;
    for (char c : scientific.substr(sign.size(), e - sign.size()))
        if (c != '.')
            digits += c;
    int const exponent = std::atoi(scientific.data() + e + 1);
    std::string fixed;
    // The number of digits before the point: 1.25e+01 has the digits 125 and whole 2, giving 12.5;
    // 5e-02 has whole -1, giving one zero after the point, 0.05.
    int const whole = exponent + 1;
    if (whole <= 0)
        fixed = "0." + std::string(static_cast<std::size_t>(-whole), '0') + digits;
    else if (static_cast<std::size_t>(whole) >= digits.size())
        fixed = digits + std::string(static_cast<std::size_t>(whole) - digits.size(), '0');
    else
        fixed
            = digits.substr(0, static_cast<std::size_t>(whole)) + "." + digits.substr(static_cast<std::size_t>(whole));
    // A tie goes to the fixed form: 10000 stays, five characters against the five of 1e+05's kind,
    // while 100000 has six and becomes 1e+05. The sign counts in neither length.
    return sign
        + (fixed.size() <= scientific.size() - sign.size() ? fixed : std::string(scientific.substr(sign.size())));
}
#endif

// The picture's characters as a plain number: no fill, overflow mark or
// thousands separator.
std::string plain_number(std::string const& shown)
{
    // Must run before with_decimal_mark: after it a comma could be the decimal mark, and would be
    // lost here.
    std::string number;
    for (char c : shown)
        if (c != ' ' && c != '%' && c != ',')
            number += c;
    return number;
}

std::string exact_differs(std::string const& shown, std::optional<std::string> const& exact)
{
    // The two pictures are compared as text, not as numbers, so only a difference that can be seen
    // on the page counts.
    if (!exact)
        return {};
    return shown_without_fill(shown) == shown_without_fill(*exact) ? "no" : "yes";
}

// The pair of fields of each quantity: as typed and as used, empty for the
// quantities the calculation does not read.
void append_readings(std::vector<std::string>& fields, CalculationRecord const& calculation, DecimalMark mark)
{
    auto const& rule = rule_of(calculation.calculation);
    for (auto const quantity : all_quantities) {
        // Two fields are pushed even when neither reading matches, which keeps the later columns
        // under their names.
        TypedValue const* value = quantity == rule.first ? &calculation.first
            : quantity == rule.second                    ? &calculation.second
                                                         : nullptr;
        fields.push_back(value ? spreadsheet_cell(with_decimal_mark(utf8_of(value->typed), mark)) : std::string());
        fields.push_back(value ? with_decimal_mark(shortest_decimal(value->value), mark) : std::string());
    }
}

}

std::string utf8_of(std::string_view cp437)
{
    std::string out;
    // char may be signed, so a byte from 0x80 up is made unsigned first instead of being passed on
    // as a negative number.
    for (char c : cp437)
        out += cp437_to_utf8(static_cast<std::uint8_t>(c));
    return out;
}

// The shortest decimal that reads back as the same Single.
std::string shortest_decimal(Single value)
{
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    std::array<char, 32> digits {};
    // to_chars writes no terminating null, so the string is built from the end pointer it returns.
    auto const end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    return { digits.data(), end };
#else
    return shortest_by_printf(value);
#endif
}

std::string shown_without_fill(std::string const& shown)
{
    // For a picture of blanks alone the search gives npos, and substr would throw on that; the
    // result is an empty string instead.
    auto const first = shown.find_first_not_of(' ');
    return utf8_of(first == std::string::npos ? std::string_view {} : std::string_view { shown }.substr(first));
}

std::string with_decimal_mark(std::string text, DecimalMark mark)
{
    if (mark == DecimalMark::comma) {
        // Both swaps are made in one pass, since two replacements in a row would turn all the
        // marks into the same character.
        for (char& c : text) {
            if (c == '.')
                c = ',';
            else if (c == ',')
                c = '.';
        }
    }
    return text;
}

// With a decimal comma the comma can no longer divide the fields, hence the semicolon.
char field_separator(DecimalMark mark) { return mark == DecimalMark::comma ? ';' : ','; }

std::string quantity_column_name(Quantity quantity, Units units, std::string_view suffix)
{
    std::string name(quantity_name(quantity));
    name += suffix;
    auto const unit = quantity_unit(quantity, units);
    if (!unit.empty())
        name += " (" + std::string(unit) + ")";
    return name;
}

std::vector<std::string> result_column_names()
{
    // The order must match ResultFields::in_column_order(), which supplies the fields under these
    // names.
    return { "result as shown", "result", "unit", "error", "exact result", "shown result differs" };
}

ResultFields result_fields(CalculationRecord const& calculation, DecimalMark mark)
{
    // A result counts only when no error came with it. The unit is written in either case.
    bool const computed = calculation.result && !calculation.error;
    auto const exact = exact_shown(calculation);
    return {
        computed ? spreadsheet_cell(with_decimal_mark(shown_without_fill(calculation.shown), mark)) : std::string(),
        computed ? with_decimal_mark(shortest_decimal(*calculation.result), mark) : std::string(),
        utf8_of(result_unit(calculation.calculation, calculation.units)),
        calculation.error ? std::string(error_message(*calculation.error)) : std::string(),
        exact ? with_decimal_mark(plain_number(*exact), mark) : std::string(),
        computed ? exact_differs(calculation.shown, exact) : std::string(),
    };
}

std::string ResultsLog::header(Units units, DecimalMark mark)
{
    std::vector<std::string> names { "time", "UTC offset", "calculation" };
    for (auto const quantity : all_quantities) {
        names.push_back(quantity_column_name(quantity, units, " as typed"));
        names.push_back(quantity_column_name(quantity, units));
    }
    for (auto& name : result_column_names())
        names.push_back(std::move(name));
    return csv_record(names, field_separator(mark));
}

std::string row_of(CalculationRecord const& calculation, LocalTime const& time, DecimalMark mark)
{
    std::vector<std::string> fields { time.date_time, time.offset, std::string(rule_of(calculation.calculation).name) };
    append_readings(fields, calculation, mark);
    for (auto& field : result_fields(calculation, mark).in_column_order())
        fields.push_back(std::move(field));
    return csv_record(fields, field_separator(mark));
}

// The file is held by reference, so it must outlive the log.
ResultsLog::ResultsLog(LogFile& file, LocalTimeNow now, DecimalMark mark)
    : m_file(file)
    , m_now(std::move(now))
    , m_mark(mark)
{
}

void ResultsLog::record(CalculationRecord const& calculation)
{
    // The clock is read when the row is made, so a row that waits in the queue keeps the time it
    // was recorded.
    m_unwritten.push_back(row_of(calculation, m_now(), m_mark));
    write_unwritten();
}

bool ResultsLog::finish()
{
    if (!m_unwritten.empty())
        write_unwritten();
    return m_unwritten.empty();
}

// The rows still unwritten, in order, each in one append; the first the
// file refuses stops the rest.
void ResultsLog::write_unwritten()
{
    while (!m_unwritten.empty()) {
        auto const appended = m_file.append(m_unwritten.front());
        // A refused row stays at the front and is the first one tried next time. The problem text
        // is not cleared when later rows go out.
        if (!appended.written) {
            m_last_problem = appended.problem;
            return;
        }
        m_unwritten.pop_front();
    }
}

}
