/*
 * Looks a setting up first among the values given by options, then in the process's environment,
 * with value and name_of agreeing on which source won.
 */
#include "ground/environment.h"

#include <cstdlib>
#include <utility>

namespace zembriol {

std::optional<std::string> environment_variable(std::string_view name)
{
    // getenv needs a terminated string, which a string_view does not promise.
    char const* value = std::getenv(std::string(name).c_str());
    if (!value)
        return std::nullopt;
    return std::string(value);
}

void Settings::give(std::string const& name, std::string value, std::string given_as)
{
    m_given.insert_or_assign(name, Given { std::move(value), std::move(given_as) });
}

std::optional<std::string> Settings::value(std::string_view name) const
{
    // An option given with an empty value still wins, since only its presence is tested.
    if (auto const given = m_given.find(name); given != m_given.end())
        return given->second.value;
    return environment_variable(name);
}

std::string Settings::name_of(std::string_view name) const
{
    if (auto const given = m_given.find(name); given != m_given.end())
        return given->second.given_as;
    return std::string(name);
}

std::string lower_case(std::string_view value)
{
    std::string lowered(value);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lowered;
}

}
