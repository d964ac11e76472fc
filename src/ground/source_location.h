#pragma once

#include <cstdint>

namespace zembriol {

// The place in the code a call came from, taken as a default argument.
// std::source_location would do, but not every compiler we build with has
// it (clang 14 with GCC 12's library), and the builtins below are common to
// both.
class SourceLocation {
public:
    static constexpr SourceLocation current(char const* file = __builtin_FILE(),
        std::uint_least32_t line = __builtin_LINE(), char const* function = __builtin_FUNCTION())
    {
        return SourceLocation { file, line, function };
    }

    constexpr char const* file_name() const { return m_file; }
    constexpr std::uint_least32_t line() const { return m_line; }
    constexpr char const* function_name() const { return m_function; }

private:
    constexpr SourceLocation(char const* file, std::uint_least32_t line, char const* function)
        : m_file(file)
        , m_line(line)
        , m_function(function)
    {
    }

    char const* m_file;
    std::uint_least32_t m_line;
    char const* m_function;
};

}
