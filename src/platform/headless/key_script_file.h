#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace zembriol {

// The most a key script may hold: far more than any run types, and little
// enough to read at once (a path like /dev/zero is refused, not swallowed).
inline constexpr std::size_t key_script_limit = 1024 * 1024;

// How long a pipe named as the key script may take to deliver all of it.
inline constexpr std::chrono::milliseconds key_script_pipe_patience { 2000 };

// The whole key script at PATH, read without ever waiting for good: a pipe
// with nothing writing to it, one that has not ended within the patience
// above, or a script longer than the limit throws KeyScriptError.
std::string read_key_script_file(std::string const& path);

}
