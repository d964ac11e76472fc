#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zembriol {

// The value of the process's environment variable `name`; nullopt when it
// is not set.
std::optional<std::string> environment_variable(std::string_view name);

}
