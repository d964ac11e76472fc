#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/calculation.h"
#include "app/laboratory.h"
#include "app/local_time.h"
#include "ground/log_file.h"

namespace zembriol {

using LocalTimeNow = std::function<LocalTime()>;

// The columns that follow the readings, in the log and in batch output.
std::vector<std::string> result_column_names();

// Their fields for one calculation, numbers written with the given mark.
struct ResultFields {
    std::string shown;  // the result as shown, without the picture's padding
    std::string result;  // the Single's shortest decimal
    std::string unit;
    std::string error;  // the message, empty when the formula gave a result
    std::string exact;  // the exact result as the picture rounds it, a plain number
    std::string differs;  // "yes" or "no"; empty without both results

    std::vector<std::string> in_column_order() const { return { shown, result, unit, error, exact, differs }; }
};
ResultFields result_fields(CalculationRecord const& calculation, DecimalMark mark);

// A quantity's column name with its unit, if it has one: "load (lb)".
std::string quantity_column_name(Quantity quantity, Units units, std::string_view suffix = {});

// A number's text with the decimal mark asked for: with a decimal comma,
// points and commas trade places ("72,391.4" becomes "72.391,4").
std::string with_decimal_mark(std::string text, DecimalMark mark);

// The results log: one CSV row per calculation. A row that cannot be
// written (a full disk) is kept and goes out before the next row, or at
// the end.
class ResultsLog {
public:
    // The header row: one pair of columns (as typed, as used) per quantity,
    // each with its unit.
    static std::string header(Units units, DecimalMark mark = DecimalMark::point);

    ResultsLog(LogFile& file, LocalTimeNow now, DecimalMark mark = DecimalMark::point);

    void record(CalculationRecord const& calculation);
    // The last try at the rows still unwritten; true when none is left.
    bool finish();
    std::size_t unwritten_rows() const { return m_unwritten.size(); }
    // Why the last row left unwritten was, when one was.
    std::string const& last_problem() const { return m_last_problem; }

private:
    void write_unwritten();

    LogFile& m_file;
    LocalTimeNow m_now;
    DecimalMark m_mark;
    std::deque<std::string> m_unwritten;
    std::string m_last_problem;
};

// The record of a calculation's row, in the header's order.
std::string row_of(CalculationRecord const& calculation, LocalTime const& time, DecimalMark mark = DecimalMark::point);

// The separator of the fields for a decimal mark.
char field_separator(DecimalMark mark);

// The shortest decimal that reads back as the same Single.
std::string shortest_decimal(Single value);

// A picture's characters without the blanks that fill its width, in UTF-8.
std::string shown_without_fill(std::string const& shown);

// Code page 437 text as UTF-8.
std::string utf8_of(std::string_view cp437);

}
