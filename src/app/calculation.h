#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/laboratory.h"
#include "ground/failing_step.h"
#include "ground/floating_point_unit.h"
#include "ground/single.h"
#include "numeric/decimal_digits.h"
#include "numeric/exact_number.h"

namespace zembriol {

// The three calculations and the quantities they read, shared by the
// pages, the one-shot and batch calculations and the results log.
enum class Calculation { tensile, elongation, reduction };
enum class Quantity { load, area, original_length, final_length, original_area, final_area };
inline constexpr std::array all_quantities { Quantity::load, Quantity::area, Quantity::original_length,
    Quantity::final_length, Quantity::original_area, Quantity::final_area };
inline constexpr std::array all_calculations { Calculation::tensile, Calculation::elongation, Calculation::reduction };

using Formula = Single (*)(FloatingPointUnit, Single, Single, FailingStep);
using ExactFormula = std::optional<DecimalDigits> (*)(ExactNumber const&, ExactNumber const&);

struct CalculationRule {
    std::string_view name;  // tensile, elongation or reduction
    Quantity first;
    Quantity second;
    Formula formula;
    FailingStep step;  // where a fault of the formula is reported
    ExactFormula exact_formula;
    std::string_view picture;
};

CalculationRule const& rule_of(Calculation calculation);
std::optional<Calculation> calculation_named(std::string_view name);

// "load", "original length", ...
std::string_view quantity_name(Quantity quantity);
// The quantity's unit in UTF-8 ("lb", "in²", "N", "mm²"); lengths have none.
std::string_view quantity_unit(Quantity quantity, Units units);
// The result's unit as the page writes it, in code page 437.
std::string_view result_unit(Calculation calculation, Units units);

// One measurement as typed (code page 437) and as the number field read it.
struct TypedValue {
    std::string typed;
    Single value { 0 };
    ExactNumber exact;
};

// One calculation: its readings and its result through the picture, or the
// run-time error of its formula.
struct CalculationRecord {
    Calculation calculation { Calculation::tensile };
    Units units { Units::us };
    TypedValue first;
    TypedValue second;
    std::optional<Single> result;
    std::string shown;  // the picture's characters, code page 437
    std::optional<std::uint16_t> error;  // the code of the run-time error
};

// Runs the formula as the page does and fills in the result and what the
// picture shows; a fault of the formula raises its RunTimeError at the
// formula's own step.
void evaluate(CalculationRecord& record, FloatingPointUnit unit);

// The same with the fault kept in the record instead.
void evaluate_keeping_fault(CalculationRecord& record, FloatingPointUnit unit);

// The exact result of the values as typed through the same picture, when
// the formula gave a result and the exact one has a value.
std::optional<std::string> exact_shown(CalculationRecord const& record);

}
