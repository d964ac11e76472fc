/*
 * Works out a quotient and two percentages in a wider format than Single, either on the host's
 * long double or in software. The formulas are templates over a unit class, so both units run the
 * same steps: load the operands, compute, then store back to Single. Each step raises its own
 * fault before its result goes further, so the first faulty step decides which error is reported.
 * The public functions only pick the unit and put the operands in the order of their formula.
 */
#include "numeric/single_arithmetic.h"

#include <cmath>

#include "ground/run_time_error.h"
#include "numeric/extended.h"

namespace zembriol {

namespace {

// A trapped fault ends the statement with its RunTimeError: invalid
// operation first, then division by zero, then overflow.
void raise_faults(ArithmeticFaults const& faults, FailingStep where)
{
    // An invalid operation has no code of its own here: it is reported as overflow, the same as a
    // result that is too large.
    if (faults.invalid_operation)
        throw RunTimeError(error_code::overflow, where);
    if (faults.division_by_zero)
        throw RunTimeError(error_code::division_by_zero, where);
    if (faults.overflow)
        throw RunTimeError(error_code::overflow, where);
}

// The formulas on the host's long double. Faults are found from the
// operands before each step and from the value at the store, so no status
// flag of the host is involved.
class HardwareUnit {
public:
    using Value = long double;

    explicit HardwareUnit(FailingStep where)
        : m_where(where)
    {
    }

    // Widening a float to long double is exact, so loading needs no fault check.
    static Value load(Single value) { return value; }

    Value subtract(Value a, Value b) const
    {
        ArithmeticFaults faults;
        // Two infinities of the same sign have no defined difference; with opposite signs the
        // result is an infinity, which passes here and is caught at the store.
        faults.invalid_operation
            = std::isnan(a) || std::isnan(b) || (std::isinf(a) && std::isinf(b) && std::signbit(a) == std::signbit(b));
        raise_faults(faults, m_where);
        return a - b;
    }

    Value multiply(Value a, Value b) const
    {
        ArithmeticFaults faults;
        faults.invalid_operation
            = std::isnan(a) || std::isnan(b) || (std::isinf(a) && b == 0) || (a == 0 && std::isinf(b));
        raise_faults(faults, m_where);
        return a * b;
    }

    Value divide(Value a, Value b) const
    {
        ArithmeticFaults faults;
        // Zero over zero counts as invalid, so 0 / 0 reports overflow while 5 / 0 reports division
        // by zero.
        faults.invalid_operation
            = std::isnan(a) || std::isnan(b) || (a == 0 && b == 0) || (std::isinf(a) && std::isinf(b));
        // An infinite dividend over zero raises nothing at this step: the quotient is infinite and
        // store reports it as overflow.
        faults.division_by_zero = b == 0 && a != 0 && std::isfinite(a);
        raise_faults(faults, m_where);
        return a / b;
    }

    Single store(Value value) const
    {
        ArithmeticFaults faults;
        faults.invalid_operation = std::isnan(value);
        // Negating the less-than makes a value exactly at the threshold an overflow too, along
        // with either infinity. The test must stay ahead of the cast, which is only defined for
        // values a Single can represent.
        faults.overflow = !faults.invalid_operation && !(std::fabs(value) < Value { single_overflow_threshold });
        raise_faults(faults, m_where);
        return static_cast<Single>(value);
    }

private:
    FailingStep m_where;
};

// The formulas on the software extended format.
class EmulationUnit {
public:
    using Value = Extended;

    explicit EmulationUnit(FailingStep where)
        : m_where(where)
    {
    }

    static Value load(Single value) { return widen_single(value); }

    Value subtract(Value a, Value b) const { return checked(extended_subtract, a, b); }
    Value multiply(Value a, Value b) const { return checked(extended_multiply, a, b); }
    Value divide(Value a, Value b) const { return checked(extended_divide, a, b); }

    Single store(Value value) const
    {
        ArithmeticFaults faults;
        // Narrowing can itself raise a fault, so the flags are read after the rounding and before
        // the result is handed out.
        Single const result = round_to_single(value, faults);
        raise_faults(faults, m_where);
        return result;
    }

private:
    // The operation reports through the flags it is given, and they are raised before the result
    // is returned, so a faulty value never feeds the next step.
    template <typename Operation> Value checked(Operation operation, Value a, Value b) const
    {
        ArithmeticFaults faults;
        Value const result = operation(a, b, faults);
        raise_faults(faults, m_where);
        return result;
    }

    FailingStep m_where;
};

template <typename Unit> Single quotient(Unit const& unit, Single dividend, Single divisor)
{
    return unit.store(unit.divide(unit.load(dividend), unit.load(divisor)));
}

// ((minuend - subtrahend) * 100) / divisor, the percentage formulas.
template <typename Unit> Single percentage(Unit const& unit, Single minuend, Single subtrahend, Single divisor)
{
    constexpr Single hundred = 100;
    // Every step rounds, so multiplying before dividing is part of the result: dividing first
    // could change the last digits.
    auto const difference = unit.subtract(unit.load(minuend), unit.load(subtrahend));
    auto const scaled = unit.multiply(difference, unit.load(hundred));
    return unit.store(unit.divide(scaled, unit.load(divisor)));
}

// Asks for the unit that will really be used, so a hardware request falls back to emulation where
// long double is not the extended format.
bool uses_hardware(FloatingPointUnit unit)
{
    return available_floating_point_unit(unit) == FloatingPointUnit::hardware;
}

}

FloatingPointUnit available_floating_point_unit(FloatingPointUnit requested)
{
    return long_double_is_extended ? requested : FloatingPointUnit::emulation;
}

Single tensile_strength_formula(FloatingPointUnit unit, Single breaking_load, Single surface_area, FailingStep where)
{
    if (uses_hardware(unit))
        return quotient(HardwareUnit(where), breaking_load, surface_area);
    return quotient(EmulationUnit(where), breaking_load, surface_area);
}

Single elongation_formula(FloatingPointUnit unit, Single original_length, Single final_length, FailingStep where)
{
    // The original length is both subtracted and the divisor: from 50 to 60 gives (60 - 50) * 100
    // / 50 = 20.
    if (uses_hardware(unit))
        return percentage(HardwareUnit(where), final_length, original_length, original_length);
    return percentage(EmulationUnit(where), final_length, original_length, original_length);
}

Single reduction_formula(FloatingPointUnit unit, Single original_area, Single final_area, FailingStep where)
{
    // Here the final value is the one subtracted, so a loss comes out positive: from 80 to 60
    // gives (80 - 60) * 100 / 80 = 25.
    if (uses_hardware(unit))
        return percentage(HardwareUnit(where), original_area, final_area, original_area);
    return percentage(EmulationUnit(where), original_area, final_area, original_area);
}

}
