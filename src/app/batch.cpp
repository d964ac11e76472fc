/*
 * Turns CSV of readings into the same rows with result columns added, holding one record at a
 * time. The header is resolved once into a Layout; each later row then picks its calculation
 * through that layout, has two of its fields read and is written with its result. Failures go two
 * ways: a fault of one row lands in that row's error column and is counted, while a CsvFormatError
 * ends the run. BatchRun holds the state between rows: the layout, the column count, the line
 * being built and whether a write has failed.
 */
#include "app/batch.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/calculation.h"
#include "app/csv.h"
#include "app/csv_reader.h"
#include "app/readings.h"
#include "app/results_log.h"
#include "ground/bad_setting.h"

namespace zembriol {

namespace {

constexpr std::string_view calculation_column_name = "calculation";

// Strips spaces and tabs only. The result is a view into the caller's text, so it must not outlive
// that text.
std::string_view trimmed(std::string_view text)
{
    auto const first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    // The second search cannot fail, because a non-blank character was found above. For " load "
    // the first is 1 and the last is 4, which gives a length of 4.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Folds only the ASCII letters, without the locale. Bytes outside A to Z, such as those of a UTF-8
// superscript two, must match exactly.
bool same_letters(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t index = 0; index < a.size(); ++index) {
        auto const lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[index]) != lower(b[index]))
            return false;
    }
    return true;
}

// The units a column of the quantity may name: the quantity's own in the
// run's units, also written with ^2 or 2 for the square.
bool unit_fits(Quantity quantity, std::string_view unit, Units units)
{
    auto const own = quantity_unit(quantity, units);
    // Lengths have no unit of their own, so whatever unit the header gives them is accepted:
    // "original length (cm)" passes.
    if (own.empty())
        return true;
    if (same_letters(unit, own))
        return true;
    // Both square units start with two ASCII letters, and the superscript adds two UTF-8 bytes, so
    // their size is 4. The size test keeps "lb" and "N" out of the alternative spellings. For
    // "in^2" the first two characters match "in" and the rest is "^2".
    auto const base = own.substr(0, 2);
    return own.size() > 2 && unit.size() > 2 && same_letters(unit.substr(0, 2), base)
        && (unit.substr(2) == "^2" || unit.substr(2) == "2");
}

// Where the calculation and each quantity stand among the columns.
struct Layout {
    std::optional<std::size_t> calculation;
    // Indexed by the numeric value of Quantity, so the enumerators must keep running from 0
    // without gaps and all_quantities must list each of them.
    std::array<std::optional<std::size_t>, all_quantities.size()> quantities {};
    // Without a calculation column: those whose two columns are there.
    std::vector<Calculation> candidates;

    // Returns a reference so that layout_of can both test the slot for a duplicate and fill it.
    std::optional<std::size_t>& column_of(Quantity quantity) { return quantities[static_cast<std::size_t>(quantity)]; }
    std::optional<std::size_t> column_of(Quantity quantity) const
    {
        return quantities[static_cast<std::size_t>(quantity)];
    }
};

std::string quoted_name(std::string_view name) { return "'" + shown_value(name) + "'"; }

// A header name as a quantity: its name, then optionally a unit in parentheses.
std::optional<Quantity> quantity_of_column(std::string_view header_name, Units units)
{
    auto name = trimmed(header_name);
    std::string_view unit;
    // Kept apart from the unit text because empty parentheses also count as a unit: "load ()" is
    // refused, while "load" is accepted.
    bool has_unit = false;
    if (name.ends_with(')')) {
        auto const open = name.rfind('(');
        if (open != std::string_view::npos) {
            // The length leaves out both parentheses. In "load (lb)" the size is 9 and the opening
            // one stands at 5, so 9 - 5 - 2 = 2 characters remain.
            unit = trimmed(name.substr(open + 1, name.size() - open - 2));
            name = trimmed(name.substr(0, open));
            has_unit = true;
        }
    }
    for (auto const quantity : all_quantities) {
        if (!same_letters(name, quantity_name(quantity)))
            continue;
        if (has_unit && !unit_fits(quantity, unit, units)) {
            auto const own = quantity_unit(quantity, units);
            throw CsvFormatError(1,
                "the column " + quoted_name(header_name) + " names a unit other than " + std::string(own)
                    + (units == Units::us ? " (--units=si reads N and mm\u00B2)"
                                          : " (--units=us reads lb and in\u00B2)"));
        }
        return quantity;
    }
    // A name that matches no quantity is not an error. The layout passes over such a column, and
    // its fields are still copied to the output.
    return std::nullopt;
}

Layout layout_of(std::vector<std::string> const& header, Units units)
{
    Layout layout;
    for (std::size_t column = 0; column < header.size(); ++column) {
        if (same_letters(trimmed(header[column]), calculation_column_name)) {
            if (layout.calculation)
                throw CsvFormatError(1, "two columns named calculation");
            layout.calculation = column;
            continue;
        }
        auto const quantity = quantity_of_column(header[column], units);
        if (!quantity)
            continue;
        if (layout.column_of(*quantity))
            throw CsvFormatError(1, "two columns of the " + std::string(quantity_name(*quantity)));
        layout.column_of(*quantity) = column;
    }
    // Runs after all columns are placed, since the two quantities of a calculation may stand in
    // any order and with other columns between them.
    for (auto const calculation : all_calculations) {
        auto const& rule = rule_of(calculation);
        if (layout.column_of(rule.first) && layout.column_of(rule.second))
            layout.candidates.push_back(calculation);
    }
    // With a calculation column the missing pairs are not reported here. calculation_of_row
    // reports them at the first row that asks for a calculation whose columns are absent.
    if (!layout.calculation && layout.candidates.empty())
        throw CsvFormatError(1,
            "the header names no calculation column and no pair of quantities "
            "(load and area, original length and final length, original area and final area)");
    return layout;
}

std::string needed_columns(CalculationRule const& rule)
{
    return "the columns " + std::string(quantity_name(rule.first)) + " and " + std::string(quantity_name(rule.second));
}

// The calculation of a row: its calculation column, or the one pair of
// quantities the row fills. A row with none is an error of the row (the
// text returned); a calculation that is not known breaks the file.
std::optional<Calculation> calculation_of_row(
    Layout const& layout, std::vector<std::string> const& fields, std::size_t line, std::string& error)
{
    // Fields are indexed by header position here and below, so the row must already be known to
    // have as many fields as the header; write_row checks that first.
    if (layout.calculation) {
        auto const name = trimmed(fields[*layout.calculation]);
        std::optional<Calculation> calculation;
        for (auto const known : all_calculations)
            if (same_letters(name, rule_of(known).name))
                calculation = known;
        if (!calculation)
            throw CsvFormatError(
                line, "the calculation " + quoted_name(name) + " is not tensile, elongation or reduction");
        auto const& rule = rule_of(*calculation);
        if (!layout.column_of(rule.first) || !layout.column_of(rule.second))
            throw CsvFormatError(line, "a " + std::string(rule.name) + " row needs " + needed_columns(rule));
        return calculation;
    }
    // With a single candidate the fields are not examined. A blank one then goes on to read_field
    // like any other value, instead of being reported as a row that fills no calculation.
    if (layout.candidates.size() == 1)
        return layout.candidates.front();
    // With several candidates exactly one pair must be filled. If the header has load, area,
    // original length and final length, a row "5000,0.2,," gives tensile. Filling all four is an
    // error, and so is filling only the load. The columns can be dereferenced because a candidate
    // is listed only when both are present.
    std::optional<Calculation> filled;
    for (auto const calculation : layout.candidates) {
        auto const& rule = rule_of(calculation);
        if (trimmed(fields[*layout.column_of(rule.first)]).empty()
            || trimmed(fields[*layout.column_of(rule.second)]).empty())
            continue;
        if (filled) {
            error = "the row fills the quantities of more than one calculation";
            return std::nullopt;
        }
        filled = calculation;
    }
    if (!filled)
        error = "the row fills the quantities of no calculation";
    return filled;
}

// A value of the row in the file's decimal mark, as the entry statement reads it.
std::optional<std::string> read_field(Quantity quantity, std::string const& field, DecimalMark mark, TypedValue& value)
{
    if (mark == DecimalMark::point)
        return read_value(quantity, field, value);
    return read_value(quantity, with_decimal_mark(field, mark), value);
}

// One run over one input. It keeps a reference to the options, which must outlive it, and run()
// consumes the reader, so an object serves for a single run.
class BatchRun {
public:
    explicit BatchRun(BatchOptions const& options)
        : m_options(options)
        , m_separator(field_separator(options.mark))
        , m_reader(options.in, m_separator)
    {
    }

    int run()
    {
        try {
            std::vector<std::string> fields;
            if (!m_reader.next(fields))
                throw CsvFormatError(1, "no header row");
            // The layout is resolved before anything is written, so a header that is refused
            // leaves the output empty.
            m_layout = layout_of(fields, m_options.units);
            m_columns = fields.size();
            write_header(fields);
            while (m_reader.next(fields))
                write_row(fields);
        } catch (CsvFormatError const& error) {
            // Rows finished before the bad record are still delivered. The flush comes before the
            // message, and a failed write takes precedence over the malformed input in the status.
            if (!flush())
                return batch_status::write_failed;
            std::fprintf(
                m_options.err, "zembriol: %s, line %zu: %s\n", m_options.input_name, error.line(), error.what());
            return batch_status::malformed_input;
        }
        if (!flush())
            return batch_status::write_failed;
        // Failed rows do not stop the run; they only change the final status.
        return m_failed_rows > 0 ? batch_status::some_row_failed : batch_status::every_row_computed;
    }

private:
    void write_header(std::vector<std::string> const& fields)
    {
        m_line.clear();
        for (auto const& field : fields)
            append(field);
        for (auto const& name : result_column_names())
            append(name);
        end_record();
    }

    void write_row(std::vector<std::string> const& fields)
    {
        // Checked before the row is added to the line or indexed by the layout. A short row would
        // otherwise be read past its end.
        if (fields.size() != m_columns)
            throw CsvFormatError(m_reader.record_line(),
                std::to_string(fields.size()) + " fields where the header has " + std::to_string(m_columns));
        m_line.clear();
        for (auto const& field : fields)
            append(field);
        std::string error;
        auto const calculation = calculation_of_row(m_layout, fields, m_reader.record_line(), error);
        ResultFields results;
        // A row without a calculation still gets all its result columns, with only the error
        // filled in, so each output record keeps the same number of fields.
        if (calculation)
            results = compute_row(*calculation, fields);
        else
            results.error = error;
        if (!results.error.empty())
            ++m_failed_rows;
        for (auto const& field : results.in_column_order())
            append(field);
        end_record();
    }

    // A value that is not a number is the row's error, the formula's fault too.
    ResultFields compute_row(Calculation calculation, std::vector<std::string> const& fields)
    {
        CalculationRecord record;
        record.calculation = calculation;
        record.units = m_options.units;
        auto const& rule = rule_of(calculation);
        // An empty optional means the value was accepted. The second value is read only if the
        // first was, so a row with two bad values reports the first one.
        auto refused = read_field(rule.first, fields[*m_layout.column_of(rule.first)], m_options.mark, record.first);
        if (!refused)
            refused = read_field(rule.second, fields[*m_layout.column_of(rule.second)], m_options.mark, record.second);
        if (!refused)
            evaluate_keeping_fault(record, m_options.float_unit);
        // Also called for a refused row, but then only its unit is kept, next to the refusal. The
        // braces below fill ResultFields by position, so they depend on the order of its members.
        auto results = result_fields(record, m_options.mark);
        if (refused)
            return ResultFields { {}, {}, results.unit, *refused, {}, {} };
        return results;
    }

    void append(std::string const& field)
    {
        // The separator goes in front of every field but the first. end_record sets the flag again
        // for the next record.
        if (m_first_field)
            m_first_field = false;
        else
            m_line += m_separator;
        append_csv_field(m_line, field, m_separator);
    }

    void end_record()
    {
        m_line += "\r\n";
        m_first_field = true;
        // A short write is only remembered here and reported by flush() at the end, so the rows
        // after it are still processed.
        if (std::fwrite(m_line.data(), 1, m_line.size(), m_options.out) != m_line.size())
            m_write_failed = true;
    }

    bool flush()
    {
        // The stream is buffered, so an error such as a full disk may show only when it is
        // flushed. The flush therefore comes first, and the earlier failures are tested after it.
        if (std::fflush(m_options.out) != 0 || m_write_failed || std::ferror(m_options.out)) {
            std::fprintf(m_options.err, "zembriol: cannot write the results: %s\n", std::strerror(errno));
            return false;
        }
        return true;
    }

    BatchOptions const& m_options;
    // Must stay declared before m_reader: members are initialised in order of declaration, and the
    // reader is constructed with this separator.
    char m_separator;
    CsvReader m_reader;
    Layout m_layout;
    std::size_t m_columns { 0 };
    std::string m_line;
    bool m_first_field { true };
    bool m_write_failed { false };
    std::size_t m_failed_rows { 0 };
};

}

int run_batch(BatchOptions const& options) { return BatchRun(options).run(); }

}
