#pragma once

#include "ground/failing_step.h"
#include <cstdint>
#include <exception>

namespace zembriol {

// Numbered run-time errors and the other message ids.
namespace error_code {
inline constexpr std::uint16_t illegal_function_call = 5;
inline constexpr std::uint16_t overflow = 6;
inline constexpr std::uint16_t out_of_memory = 7;
inline constexpr std::uint16_t division_by_zero = 11;
inline constexpr std::uint16_t type_mismatch = 13;
inline constexpr std::uint16_t device_io_error = 57;
inline constexpr std::uint16_t input_past_end = 62;
inline constexpr std::uint16_t unprintable = 255;
inline constexpr std::uint16_t break_report = 0x800D;  // raised by the line editor on a break
inline constexpr std::uint16_t old_system = 0x9800;
}

// A failing step. The step's name stands for the location of the report:
// the same failing step always gives the same location.
class RunTimeError : public std::exception {
public:
    RunTimeError(std::uint16_t code, FailingStep where)
        : m_code(code)
        , m_where(where)
    {
    }

    std::uint16_t code() const { return m_code; }
    FailingStep where() const { return m_where; }
    char const* what() const noexcept override { return "run-time error"; }

private:
    std::uint16_t m_code;
    FailingStep m_where;
};

// The end of the program (terminate_program): thrown from wherever the
// program ends, caught in main(), which runs the exit sequence.
class ProgramExit : public std::exception {
public:
    explicit ProgramExit(int exit_code = 0)
        : m_exit_code(exit_code)
    {
    }

    int exit_code() const { return m_exit_code; }
    char const* what() const noexcept override { return "program exit"; }

private:
    int m_exit_code;
};

// The single way out, from anywhere in the program.
[[noreturn]] inline void terminate_program(int exit_code = 0) { throw ProgramExit(exit_code); }

}
