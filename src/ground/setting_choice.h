#pragma once

#include <string>
#include <string_view>

#include "ground/bad_setting.h"
#include "ground/environment.h"

namespace zembriol {

// One of a setting's choices and the name that asks for it.
template <typename Choice> struct NamedChoice {
    std::string_view name;
    Choice choice;
};

// The choice a setting's value names, in any letter case: the first (the
// default) for an empty value too. Anything else is a BadSetting naming
// `setting` and what it `accepts`.
template <typename Choice>
Choice choice_named(std::string_view value, std::string_view setting, NamedChoice<Choice> first,
    NamedChoice<Choice> second, std::string_view accepts)
{
    auto const named = lower_case(value);
    if (named.empty() || named == first.name)
        return first.choice;
    if (named == second.name)
        return second.choice;
    throw BadSetting(setting, value, accepts);
}

}
