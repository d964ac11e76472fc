#include "app/calculators.h"

#include "app/screen_text.h"
#include "console/drawing.h"
#include "numeric/entry_statement.h"
#include "numeric/picture.h"
#include "numeric/single_arithmetic.h"

namespace zembriol {

namespace {

constexpr std::string_view key_prompt = "PRESS ANY KEY TO CONTINUE";

// "? " at (row, column) in colour 15, then the typed number.
Single read_measurement(Machine& machine, int row, int column)
{
    Single value = 0;
    machine.console.set_color(15);
    machine.console.locate(row, column);
    EntryTarget const targets[] = { &value };
    entry_statement(machine, "", {}, targets);
    return value;
}

void show_result(Console& console, int row, int column, std::string_view picture, Single value)
{
    console.set_color(12);
    console.locate(row, column);
    print_using(console, picture, value);
}

void finish(Machine& machine, int key_prompt_color)
{
    show_text(machine.console, { key_prompt_color, 25, 30, key_prompt });
    wait_for_any_key(machine.keyboard);
}

}

void compute_tensile_strength(Machine& machine)
{
    auto& console = machine.console;
    console.clear_screen();
    draw_box(console, { 1, 1 }, { 635, 460 }, 13);
    show_text(console, { 12, 5, 20, "T E N S I L E    S T R E N G T H    C A L C" });
    show_text(console, { 11, 10, 17, "Enter the PSI when Tensile Specimen broke: " });
    Single const breaking_load = read_measurement(machine, 10, 62);
    show_text(console, { 11, 14, 20, "Enter the Total Surface Area of Specimen:" });
    Single const surface_area = read_measurement(machine, 14, 61);

    Single const tensile_strength = tensile_strength_formula(machine.float_unit, breaking_load, surface_area);
    machine.keyboard.pause(1);

    show_text(console, { 10, 20, 13, "The Tensile Strength of your material is: " });
    show_result(console, 20, 55, "####,##", tensile_strength);
    show_text(console, { 10, 20, 63, "lb / in\xFD" });
    finish(machine, 13);
}

void compute_elongation(Machine& machine)
{
    auto& console = machine.console;
    console.clear_screen();
    draw_box(console, { 0, 0 }, { 635, 460 }, 13);
    show_text(console, { 12, 5, 15, " P E R C E N T   O F   E L O N G A T I O N   C A L C" });
    show_text(console, { 11, 10, 20, "Enter the Original Length of Specimen: " });
    Single const original_length = read_measurement(machine, 10, 60);
    show_text(console, { 11, 14, 21, "Enter the Final Length of Specimen: " });
    Single const final_length = read_measurement(machine, 14, 58);

    Single const elongation_percent = elongation_formula(machine.float_unit, original_length, final_length);

    show_text(console, { 10, 20, 22, "The Percent of Elongation is: " });
    show_result(console, 20, 53, "##.###", elongation_percent);
    show_text(console, { 10, 20, 61, "%" });
    finish(machine, 15);
}

void compute_reduction(Machine& machine)
{
    auto& console = machine.console;
    console.clear_screen();
    draw_box(console, { 1, 1 }, { 635, 460 }, 13);
    show_text(console, { 12, 5, 17, "P E R C E N T   O F   R E D U C T I O N   C A L C" });
    // Each unit is on its row before the entry starts, right of the typing.
    show_text(console, { 11, 10, 17, "Enter the Original Area of Specimen: " });
    show_text(console, { 11, 10, 65, "IN\xFD" });
    Single const original_area = read_measurement(machine, 10, 57);
    show_text(console, { 11, 14, 19, "Enter the Final Area of Specimen: " });
    show_text(console, { 11, 14, 63, "IN\xFD" });
    Single const final_area = read_measurement(machine, 14, 56);

    Single const reduction_percent = reduction_formula(machine.float_unit, original_area, final_area);

    show_text(console, { 10, 20, 22, "The Percent of Reduction is: " });
    show_result(console, 20, 53, "##.###", reduction_percent);
    show_text(console, { 10, 20, 61, "%" });
    finish(machine, 15);
}

}
