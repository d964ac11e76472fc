#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ground/log_file.h"
#include "ground/single.h"

namespace zembriol {

// One measurement as the user typed it and as the Single it became.
struct TypedValue {
    std::string typed;  // code page 437
    Single value { 0 };
};

// One calculation, as the page showed it: its result through the picture,
// or the run-time error that ended it.
struct CalculationRecord {
    std::string_view calculation;  // tensile, elongation or reduction
    TypedValue first;
    TypedValue second;
    std::optional<Single> result;
    std::string shown;  // the picture's characters, code page 437
    std::string_view unit;  // code page 437
    std::optional<std::uint16_t> error;  // the code of the run-time error
};

// Now, as local date and time in ISO 8601 with the offset from UTC.
using LocalTimeNow = std::function<std::string()>;

// The results log: one CSV row per calculation. A row that cannot be
// written (a full disk) is kept and goes out before the next row, or at
// the end.
class ResultsLog {
public:
    static std::string_view header();

    ResultsLog(LogFile& file, LocalTimeNow now);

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
    std::deque<std::string> m_unwritten;
    std::string m_last_problem;
};

// The fields of a calculation's row, in the header's order.
std::string row_of(CalculationRecord const& calculation, std::string const& time);

}
