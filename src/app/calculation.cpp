/*
 * Describes each calculation as one rule and runs it from that rule, so callers need no branches
 * of their own for the formula, the picture or the quantities. A record arrives with its two
 * values read; evaluate adds the result and its shown text, and exact_shown can afterwards give
 * the exact counterpart. The names and units of quantities come from here too.
 */
#include "app/calculation.h"

#include "ground/run_time_error.h"
#include "numeric/picture.h"
#include "numeric/single_arithmetic.h"

namespace zembriol {

namespace {

// The order of the two quantities matters in each rule: the first value read becomes the formula's
// first argument, and callers ask for the values in this order.
constexpr CalculationRule tensile_rule { "tensile", Quantity::load, Quantity::area, tensile_strength_formula,
    tensile_strength_step, exact_tensile_strength, "####,##" };
constexpr CalculationRule elongation_rule { "elongation", Quantity::original_length, Quantity::final_length,
    elongation_formula, elongation_step, exact_elongation, "##.###" };
constexpr CalculationRule reduction_rule { "reduction", Quantity::original_area, Quantity::final_area,
    reduction_formula, reduction_step, exact_reduction, "##.###" };

}

CalculationRule const& rule_of(Calculation calculation)
{
    switch (calculation) {
    case Calculation::tensile:
        return tensile_rule;
    case Calculation::elongation:
        return elongation_rule;
    case Calculation::reduction:
        // The last enumerator leaves the switch to reach the final return, so every path returns a
        // rule. The name and unit functions below do the same.
        break;
    }
    return reduction_rule;
}

// The match is exact, including case: "tensile" is found and "Tensile" is not.
std::optional<Calculation> calculation_named(std::string_view name)
{
    for (auto const calculation : all_calculations)
        if (rule_of(calculation).name == name)
            return calculation;
    return std::nullopt;
}

std::string_view quantity_name(Quantity quantity)
{
    switch (quantity) {
    case Quantity::load:
        return "load";
    case Quantity::area:
        return "area";
    case Quantity::original_length:
        return "original length";
    case Quantity::final_length:
        return "final length";
    case Quantity::original_area:
        return "original area";
    case Quantity::final_area:
        break;
    }
    return "final area";
}

std::string_view quantity_unit(Quantity quantity, Units units)
{
    bool const si = units == Units::si;
    switch (quantity) {
    case Quantity::load:
        return si ? "N" : "lb";
    case Quantity::original_length:
    case Quantity::final_length:
        return "";
    case Quantity::area:
    case Quantity::original_area:
    case Quantity::final_area:
        break;
    }
    return si ? "mm\u00B2" : "in\u00B2";
}

std::string_view result_unit(Calculation calculation, Units units)
{
    if (calculation != Calculation::tensile)
        return "%";
    // The byte FD is the superscript two in code page 437. This text needs converting before it
    // joins UTF-8 output, unlike that of quantity_unit.
    return units == Units::si ? "MPa" : "lb / in\xFD";
}

void evaluate(CalculationRecord& record, FloatingPointUnit unit)
{
    auto const& rule = rule_of(record.calculation);
    Single const result = rule.formula(unit, record.first.value, record.second.value, rule.step);
    record.shown = format_using(rule.picture, result);
    // Stored last, so a fault raised in the formula or the picture leaves the result empty.
    record.result = result;
}

// Only a RunTimeError is kept; other exceptions pass through. After a fault the record holds the
// code and no result, which is how exact_shown and the callers recognise it.
void evaluate_keeping_fault(CalculationRecord& record, FloatingPointUnit unit)
{
    try {
        evaluate(record, unit);
    } catch (RunTimeError const& error) {
        record.error = error.code();
    }
}

std::optional<std::string> exact_shown(CalculationRecord const& record)
{
    if (!record.result || record.error)
        return std::nullopt;
    auto const& rule = rule_of(record.calculation);
    auto const exact = rule.exact_formula(record.first.exact, record.second.exact);
    if (!exact)
        return std::nullopt;
    // Uses the rule's own picture, so this text and the shown one have the same format and can be
    // compared directly.
    return format_using(rule.picture, *exact);
}

}
