/*
 * Writes placed, coloured texts to the console; each text's colour and place must be set before it
 * is printed.
 */
#include "app/screen_text.h"

namespace zembriol {

void show_text(Console& console, ScreenText const& text)
{
    console.screen().set_color(text.color);
    console.screen().locate(text.row, text.column);
    console.print_line(text.text);
}

void show_texts(Console& console, std::span<ScreenText const> texts)
{
    for (auto const& text : texts)
        show_text(console, text);
}

}
