#include "app/calculators.h"

#include <optional>

#include "app/calculation.h"
#include "app/results_log.h"
#include "app/screen_text.h"
#include "console/drawing.h"
#include "ground/run_time_error.h"
#include "input/entry_statement.h"
#include "numeric/picture.h"
#include "program/report.h"

namespace zembriol {

namespace {

// One labelled measurement: the label, a unit already on the row when the
// entry starts (right of the typing), and where "? " stands.
struct Measurement {
    ScreenText label;
    std::optional<ScreenText> unit;
    int row;
    int column;
};

// What tells the three calculator pages apart; they share their steps.
struct CalculatorPage {
    Calculation calculation;  // its formula, picture and quantities
    PixelPoint frame_corner;
    ScreenText title;
    Measurement first;
    Measurement second;
    bool pauses_before_result;
    ScreenText result_label;
    int result_column;
    ScreenText result_unit;
    int key_prompt_color;
};

constexpr int result_row = 20;
constexpr int result_color = 12;

CalculatorPage const tensile_strength_page {
    .calculation = Calculation::tensile,
    .frame_corner = { 1, 1 },
    .title = { 12, 5, 20, "T E N S I L E    S T R E N G T H    C A L C" },
    .first = { { 11, 10, 17, "Enter the PSI when Tensile Specimen broke: " }, std::nullopt, 10, 62 },
    .second = { { 11, 14, 20, "Enter the Total Surface Area of Specimen:" }, std::nullopt, 14, 61 },
    .pauses_before_result = true,
    .result_label = { 10, result_row, 13, "The Tensile Strength of your material is: " },
    .result_column = 55,
    .result_unit = { 10, result_row, 63, "lb / in\xFD" },
    .key_prompt_color = 13,
};

CalculatorPage const elongation_page {
    .calculation = Calculation::elongation,
    .frame_corner = { 0, 0 },
    .title = { 12, 5, 15, " P E R C E N T   O F   E L O N G A T I O N   C A L C" },
    .first = { { 11, 10, 20, "Enter the Original Length of Specimen: " }, std::nullopt, 10, 60 },
    .second = { { 11, 14, 21, "Enter the Final Length of Specimen: " }, std::nullopt, 14, 58 },
    .pauses_before_result = false,
    .result_label = { 10, result_row, 22, "The Percent of Elongation is: " },
    .result_column = 53,
    .result_unit = { 10, result_row, 61, "%" },
    .key_prompt_color = 15,
};

CalculatorPage const reduction_page {
    .calculation = Calculation::reduction,
    .frame_corner = { 1, 1 },
    .title = { 12, 5, 17, "P E R C E N T   O F   R E D U C T I O N   C A L C" },
    .first = { { 11, 10, 17, "Enter the Original Area of Specimen: " }, ScreenText { 11, 10, 65, "IN\xFD" }, 10, 57 },
    .second = { { 11, 14, 19, "Enter the Final Area of Specimen: " }, ScreenText { 11, 14, 63, "IN\xFD" }, 14, 56 },
    .pauses_before_result = false,
    .result_label = { 10, result_row, 22, "The Percent of Reduction is: " },
    .result_column = 53,
    .result_unit = { 10, result_row, 61, "%" },
    .key_prompt_color = 15,
};

// The pages in SI units: loads in newtons, areas in mm² and strengths in
// MPa (N / mm²: the same division). The entries stay where they are; the
// longer labels start further left. Lengths have no unit.
CalculatorPage tensile_strength_in_si(CalculatorPage page)
{
    page.first.label = { 11, 10, 13, "Enter the Newtons when Tensile Specimen broke: " };
    page.second.label = { 11, 14, 15, "Enter the Total Surface Area of Specimen, mm\xFD:" };
    page.result_unit = { 10, result_row, 63, "MPa" };
    return page;
}

CalculatorPage reduction_in_si(CalculatorPage page)
{
    page.first.unit = ScreenText { 11, 10, 65, "mm\xFD" };
    page.second.unit = ScreenText { 11, 14, 63, "mm\xFD" };
    return page;
}

CalculatorPage const tensile_strength_si_page = tensile_strength_in_si(tensile_strength_page);
CalculatorPage const reduction_si_page = reduction_in_si(reduction_page);

// The label, its unit, then "? " in colour 15 and the typed number.
TypedValue read_measurement(Machine& machine, Measurement const& measurement)
{
    auto& console = machine.console;
    show_text(console, measurement.label);
    if (measurement.unit)
        show_text(console, *measurement.unit);
    TypedValue entry;
    console.screen().set_color(15);
    console.screen().locate(measurement.row, measurement.column);
    EntryTarget const targets[] = { &entry.value };
    entry_statement(machine, "", { .accepted_line = &entry.typed }, targets);
    // The accepted line once more, for the exact value of what was typed.
    if (auto const line = convert_number_line(entry.typed); line.field)
        entry.exact = line.field->exact;
    return entry;
}

void log_calculation(Laboratory const& lab, CalculationRecord const& calculation)
{
    if (lab.log)
        lab.log->record(calculation);
}

// With on-error=menu: the report as the program would write it, then a
// key, and the menu again.
void report_and_return_to_menu(Machine& machine, Laboratory const& lab, RunTimeError const& error)
{
    if (lab.errors)
        ++lab.errors->reported;
    ErrorReporter reporter(machine.host, machine.console, machine.keyboard);
    reporter.report_run_time_error(error);
    reporter.return_to_menu_prompt();
}

// The formula; false when it failed and the menu comes next. Otherwise a
// fault ends the program through the report.
bool compute(Machine& machine, Laboratory const& lab, CalculationRecord& calculation)
{
    try {
        evaluate(calculation, machine.float_unit);
        return true;
    } catch (RunTimeError const& error) {
        calculation.error = error.code();
        log_calculation(lab, calculation);
        if (lab.on_error != OnError::menu)
            throw;
        report_and_return_to_menu(machine, lab, error);
        return false;
    }
}

void run_calculator(Machine& machine, CalculatorPage const& page, Laboratory const& lab)
{
    auto& console = machine.console;
    console.clear_screen();
    draw_box(console, page.frame_corner, { 635, 460 }, 13);
    show_text(console, page.title);
    CalculationRecord calculation;
    calculation.calculation = page.calculation;
    calculation.units = lab.units;
    calculation.first = read_measurement(machine, page.first);
    calculation.second = read_measurement(machine, page.second);

    // A zero divisor or an overflow ends the program here (or, when asked,
    // goes back to the menu): nothing below runs.
    if (!compute(machine, lab, calculation))
        return;
    if (page.pauses_before_result)
        machine.keyboard.pause(1);

    show_text(console, page.result_label);
    console.screen().set_color(result_color);
    console.screen().locate(result_row, page.result_column);
    console.write_text(calculation.shown);
    console.end_line();
    show_text(console, page.result_unit);
    show_text(console, { page.key_prompt_color, 25, 30, "PRESS ANY KEY TO CONTINUE" });
    log_calculation(lab, calculation);
    wait_for_any_key(machine.keyboard);
}

}

void compute_tensile_strength(Machine& machine, Laboratory const& lab)
{
    run_calculator(machine, lab.units == Units::si ? tensile_strength_si_page : tensile_strength_page, lab);
}

void compute_elongation(Machine& machine, Laboratory const& lab) { run_calculator(machine, elongation_page, lab); }

void compute_reduction(Machine& machine, Laboratory const& lab)
{
    run_calculator(machine, lab.units == Units::si ? reduction_si_page : reduction_page, lab);
}

}
