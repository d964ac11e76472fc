#include "app/calculators.h"

#include <optional>

#include "app/screen_text.h"
#include "console/drawing.h"
#include "numeric/entry_statement.h"
#include "numeric/picture.h"
#include "numeric/single_arithmetic.h"

namespace zembriol {

namespace {

using Formula = Single (*)(FloatingPointUnit, Single, Single, SourceLocation);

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
    PixelPoint frame_corner;
    ScreenText title;
    Measurement first;
    Measurement second;
    Formula formula;
    SourceLocation formula_location;  // where a fault of the formula is reported
    bool pauses_before_result;
    ScreenText result_label;
    int result_column;
    std::string_view picture;
    ScreenText result_unit;
    int key_prompt_color;
};

constexpr int result_row = 20;
constexpr int result_color = 12;

CalculatorPage const tensile_strength_page {
    .frame_corner = { 1, 1 },
    .title = { 12, 5, 20, "T E N S I L E    S T R E N G T H    C A L C" },
    .first = { { 11, 10, 17, "Enter the PSI when Tensile Specimen broke: " }, std::nullopt, 10, 62 },
    .second = { { 11, 14, 20, "Enter the Total Surface Area of Specimen:" }, std::nullopt, 14, 61 },
    .formula = tensile_strength_formula,
    .formula_location = SourceLocation::current(),
    .pauses_before_result = true,
    .result_label = { 10, result_row, 13, "The Tensile Strength of your material is: " },
    .result_column = 55,
    .picture = "####,##",
    .result_unit = { 10, result_row, 63, "lb / in\xFD" },
    .key_prompt_color = 13,
};

CalculatorPage const elongation_page {
    .frame_corner = { 0, 0 },
    .title = { 12, 5, 15, " P E R C E N T   O F   E L O N G A T I O N   C A L C" },
    .first = { { 11, 10, 20, "Enter the Original Length of Specimen: " }, std::nullopt, 10, 60 },
    .second = { { 11, 14, 21, "Enter the Final Length of Specimen: " }, std::nullopt, 14, 58 },
    .formula = elongation_formula,
    .formula_location = SourceLocation::current(),
    .pauses_before_result = false,
    .result_label = { 10, result_row, 22, "The Percent of Elongation is: " },
    .result_column = 53,
    .picture = "##.###",
    .result_unit = { 10, result_row, 61, "%" },
    .key_prompt_color = 15,
};

CalculatorPage const reduction_page {
    .frame_corner = { 1, 1 },
    .title = { 12, 5, 17, "P E R C E N T   O F   R E D U C T I O N   C A L C" },
    .first = { { 11, 10, 17, "Enter the Original Area of Specimen: " }, ScreenText { 11, 10, 65, "IN\xFD" }, 10, 57 },
    .second = { { 11, 14, 19, "Enter the Final Area of Specimen: " }, ScreenText { 11, 14, 63, "IN\xFD" }, 14, 56 },
    .formula = reduction_formula,
    .formula_location = SourceLocation::current(),
    .pauses_before_result = false,
    .result_label = { 10, result_row, 22, "The Percent of Reduction is: " },
    .result_column = 53,
    .picture = "##.###",
    .result_unit = { 10, result_row, 61, "%" },
    .key_prompt_color = 15,
};

// The label, its unit, then "? " in colour 15 and the typed number.
Single read_measurement(Machine& machine, Measurement const& measurement)
{
    auto& console = machine.console;
    show_text(console, measurement.label);
    if (measurement.unit)
        show_text(console, *measurement.unit);
    Single value = 0;
    console.set_color(15);
    console.locate(measurement.row, measurement.column);
    EntryTarget const targets[] = { &value };
    entry_statement(machine, "", {}, targets);
    return value;
}

void run_calculator(Machine& machine, CalculatorPage const& page)
{
    auto& console = machine.console;
    console.clear_screen();
    draw_box(console, page.frame_corner, { 635, 460 }, 13);
    show_text(console, page.title);
    Single const first = read_measurement(machine, page.first);
    Single const second = read_measurement(machine, page.second);

    // A zero divisor or an overflow ends the program here: nothing below runs.
    Single const result = page.formula(machine.float_unit, first, second, page.formula_location);
    if (page.pauses_before_result)
        machine.keyboard.pause(1);

    show_text(console, page.result_label);
    console.set_color(result_color);
    console.locate(result_row, page.result_column);
    print_using(console, page.picture, result);
    show_text(console, page.result_unit);
    show_text(console, { page.key_prompt_color, 25, 30, "PRESS ANY KEY TO CONTINUE" });
    wait_for_any_key(machine.keyboard);
}

}

void compute_tensile_strength(Machine& machine) { run_calculator(machine, tensile_strength_page); }
void compute_elongation(Machine& machine) { run_calculator(machine, elongation_page); }
void compute_reduction(Machine& machine) { run_calculator(machine, reduction_page); }

}
