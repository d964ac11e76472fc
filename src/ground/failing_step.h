#pragma once

#include <string_view>

namespace zembriol {

// A step of the program that can fail, by its name. A report's address is
// made from the name alone, so a step keeps its address through any edit
// that does not rename it, and a new address is a decision, seen in review.
class FailingStep {
public:
    constexpr explicit FailingStep(std::string_view name)
        : m_name(name)
    {
    }

    constexpr std::string_view name() const { return m_name; }
    friend constexpr bool operator==(FailingStep, FailingStep) = default;

private:
    std::string_view m_name;
};

}
