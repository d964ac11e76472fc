#include "ground/environment.h"

#include <cstdlib>

namespace zembriol {

std::optional<std::string> environment_variable(std::string_view name)
{
    char const* value = std::getenv(std::string(name).c_str());
    if (!value)
        return std::nullopt;
    return std::string(value);
}

}
