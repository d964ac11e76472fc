#include "app/results_log.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/csv.h"
#include "ground/messages.h"
#include "ground/page_text.h"

namespace zembriol {

namespace {

std::string utf8_of(std::string_view cp437)
{
    std::string out;
    for (char c : cp437)
        out += cp437_to_utf8(static_cast<std::uint8_t>(c));
    return out;
}

#if !(defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L)
// For a library without the floating-point to_chars (the web build's): the
// fewest significant digits that read back, laid out as to_chars lays out
// its shortest form (fixed unless scientific is shorter).
std::string shortest_by_printf(Single value)
{
    std::array<char, 32> text {};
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
    int const whole = exponent + 1;
    if (whole <= 0)
        fixed = "0." + std::string(static_cast<std::size_t>(-whole), '0') + digits;
    else if (static_cast<std::size_t>(whole) >= digits.size())
        fixed = digits + std::string(static_cast<std::size_t>(whole) - digits.size(), '0');
    else
        fixed
            = digits.substr(0, static_cast<std::size_t>(whole)) + "." + digits.substr(static_cast<std::size_t>(whole));
    return sign
        + (fixed.size() <= scientific.size() - sign.size() ? fixed : std::string(scientific.substr(sign.size())));
}
#endif

// The shortest decimal that reads back as the same Single.
std::string shortest_decimal(Single value)
{
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    std::array<char, 32> digits {};
    auto const end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    return { digits.data(), end };
#else
    return shortest_by_printf(value);
#endif
}

// The field characters without the blanks that fill the picture's width.
std::string shown_without_fill(std::string const& shown)
{
    auto const first = shown.find_first_not_of(' ');
    return utf8_of(first == std::string::npos ? std::string_view {} : std::string_view { shown }.substr(first));
}

}

std::string_view ResultsLog::header()
{
    return "time,calculation,first value as typed,first value,second value as typed,second value,"
           "result as shown,result,unit\r\n";
}

std::string row_of(CalculationRecord const& calculation, std::string const& time)
{
    std::array<std::string, 9> const fields {
        time,
        std::string(calculation.calculation),
        spreadsheet_text(utf8_of(calculation.first.typed)),
        shortest_decimal(calculation.first.value),
        spreadsheet_text(utf8_of(calculation.second.typed)),
        shortest_decimal(calculation.second.value),
        calculation.error ? std::string(error_message(*calculation.error))
                          : spreadsheet_text(shown_without_fill(calculation.shown)),
        calculation.result && !calculation.error ? shortest_decimal(*calculation.result) : std::string(),
        utf8_of(calculation.unit),
    };
    return csv_record(fields);
}

ResultsLog::ResultsLog(LogFile& file, LocalTimeNow now)
    : m_file(file)
    , m_now(std::move(now))
{
}

void ResultsLog::record(CalculationRecord const& calculation)
{
    m_unwritten.push_back(row_of(calculation, m_now()));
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
        if (!appended.written) {
            m_last_problem = appended.problem;
            return;
        }
        m_unwritten.pop_front();
    }
}

}
