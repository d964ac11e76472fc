#include "app/application.h"

#include <array>
#include <string>

#include "app/calculators.h"
#include "app/screen_text.h"
#include "app/title_screens.h"
#include "console/drawing.h"
#include "input/entry_statement.h"

namespace zembriol {

namespace {

// The digits and the X are written over the blanks of their items, so that
// each key stands out in colour 12.
constexpr std::array menu_texts = {
    ScreenText { 14, 14, 20, "( ) COMPUTE A MATERIAL'S TENSILE STRENGTH" },
    ScreenText { 12, 14, 21, "1" },
    ScreenText { 14, 16, 20, "( ) DETERMINE THE PERCENT OF ELONGATION" },
    ScreenText { 12, 16, 21, "2" },
    ScreenText { 14, 18, 20, "( ) DETERMINE THE PERCENT OF REDUCTION" },
    ScreenText { 12, 18, 21, "3" },
    ScreenText { 14, 20, 20, "(4) E IT THE ZEMBRIOL" },
    ScreenText { 12, 20, 25, "X" },
    ScreenText { 10, 5, 38, "M A I N" },
    ScreenText { 10, 7, 38, "M E N U" },
    ScreenText { 15, 5, 30, "* * *" },
    ScreenText { 15, 5, 48, "* * *" },
    ScreenText { 15, 7, 33, "* *" },
    ScreenText { 15, 7, 47, "* *" },
};

void draw_menu(Console& console)
{
    console.clear_screen();
    draw_box(console, { 1, 1 }, { 635, 460 }, 13);
    show_texts(console, menu_texts);
}

std::string read_menu_choice(Machine& machine)
{
    std::string menu_choice;
    machine.console.screen().locate(22, 25);
    EntryTarget const targets[] = { &menu_choice };
    entry_statement(machine, "ENTER YOUR CHOICE : ", { .no_question_mark = true }, targets);
    return menu_choice;
}

// Each test runs on its own, as the menu always did: a calculator returns
// here and the later tests simply do not match.
void dispatch(Machine& machine, Laboratory const& lab, std::string const& menu_choice)
{
    if (compare_text(menu_choice, "1") == 0)
        compute_tensile_strength(machine, lab);
    if (compare_text(menu_choice, "2") == 0)
        compute_elongation(machine, lab);
    if (compare_text(menu_choice, "3") == 0)
        compute_reduction(machine, lab);
    if (compare_text(menu_choice, "X") == 0)
        show_farewell_screen(machine);
    if (compare_text(menu_choice, "x") == 0)
        show_farewell_screen(machine);
}

}

void run_main_menu(Machine& machine, Laboratory const& lab)
{
    for (;;) {
        draw_menu(machine.console);
        std::string const menu_choice = read_menu_choice(machine);
        dispatch(machine, lab, menu_choice);
        // The end test: a key waiting that equals the choice ends the loop
        // (so does an empty choice with no key waiting).
        if (compare_text(machine.keyboard.poll_key(), menu_choice) == 0)
            return;
    }
}

void run_application(Machine& machine, Laboratory const& lab)
{
    machine.console.set_screen_mode(graphics_mode);
    show_title_screen(machine);
    run_main_menu(machine, lab);
}

}
