#include "app/screen_text.h"

namespace zembriol {

void show_text(Console& console, ScreenText const& text)
{
    console.set_color(text.color);
    console.locate(text.row, text.column);
    console.print_line(text.text);
}

void show_texts(Console& console, std::span<ScreenText const> texts)
{
    for (auto const& text : texts)
        show_text(console, text);
}

}
