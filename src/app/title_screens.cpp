/*
 * Draws the opening and closing pages from constant tables of line segments and texts. The lines
 * are given no colour of their own, so each set_color governs the strokes that follow it and the
 * order of the calls decides the picture. Both pages draw a frame, the emblem and their texts and
 * then wait for a key; after it the title page returns, while the farewell page ends the program.
 */
#include "app/title_screens.h"

#include <array>

#include "app/credits.h"
#include "app/screen_text.h"
#include "console/drawing.h"
#include "program/program.h"

namespace zembriol {

namespace {

// The two ends of a stroke in pixels, x before y.
struct Segment {
    PixelPoint from, to;
};

// The emblem: a shaft with an arrowhead and a fork, a flag on a pole.
constexpr std::array emblem_strokes = {
    Segment { { 50, 50 }, { 125, 50 } },  // shaft
    Segment { { 50, 50 }, { 30, 70 } },  // diagonal from the shaft's left end
    Segment { { 30, 70 }, { 45, 65 } },  // arrowhead
    Segment { { 30, 70 }, { 35, 55 } },
    Segment { { 125, 50 }, { 140, 35 } },  // fork
    Segment { { 125, 50 }, { 140, 65 } },
    Segment { { 50, 50 }, { 50, 25 } },  // flag pole
    Segment { { 50, 25 }, { 60, 30 } },  // flag
    Segment { { 60, 30 }, { 50, 35 } },
};

// Kept apart from the strokes because it is drawn in a second colour. Its base stands across the
// shaft at x 85, and its tip at (95, 50) lies on the shaft's line.
constexpr std::array emblem_triangle = {
    Segment { { 85, 35 }, { 85, 65 } },
    Segment { { 85, 35 }, { 95, 50 } },
    Segment { { 85, 65 }, { 95, 50 } },
};

// A tensile test specimen: two grip ends, a narrower middle, four shoulders.
constexpr std::array specimen_outline = {
    Segment { { 500, 50 }, { 500, 150 } },
    Segment { { 525, 50 }, { 525, 150 } },
    Segment { { 500, 50 }, { 525, 50 } },
    Segment { { 500, 200 }, { 500, 300 } },
    Segment { { 525, 200 }, { 525, 300 } },
    Segment { { 525, 300 }, { 500, 300 } },
    Segment { { 505, 160 }, { 505, 190 } },
    Segment { { 520, 160 }, { 520, 190 } },
    Segment { { 505, 160 }, { 500, 150 } },
    Segment { { 520, 160 }, { 525, 150 } },
    Segment { { 505, 190 }, { 500, 200 } },
    Segment { { 520, 190 }, { 525, 200 } },
};

// The count is deduced from the table, so tables of different lengths can share this function.
template <std::size_t count> void draw_segments(Console& console, std::array<Segment, count> const& segments)
{
    for (auto const& segment : segments)
        draw_line(console, segment.from, segment.to);
}

// Each entry reads colour, row, column, text; rows and columns are those of the text grid, not the
// pixels the segments use.
constexpr std::array title_texts = {
    ScreenText { 12, 10, 10, "T H E" },
    ScreenText { 12, 12, 15, "Z E M B R I O L" },
    ScreenText { 14, 16, 33, "V E R S I O N  1.1 " },
    ScreenText { 11, 23, 4, "PROGRAMMED BY:" },
    ScreenText { 11, 24, 23, credits::name },
    ScreenText { 11, 25, 23, credits::street },
    ScreenText { 11, 26, 23, credits::town },
    ScreenText { 11, 28, 23, credits::telephone },
    ScreenText { 15, 28, 53, "PRESS ANY KEY TO CONTINUE" },
};

constexpr std::array farewell_texts = {
    ScreenText { 12, 12, 20, "THANK YOU FOR USING THE ZEMBRIOL" },
    ScreenText { 14, 14, 25, "YOUR COMMENTS WILL BE APPRECIATED !" },
    ScreenText { 11, 16, 35, credits::name },
    ScreenText { 11, 17, 35, credits::street_short },
    ScreenText { 11, 18, 35, credits::town_short },
    ScreenText { 9, 20, 35, credits::mail_handle },
    ScreenText { 15, 22, 35, credits::telephone },
    ScreenText { 10, 25, 30, "PRESS ANY KEY TO CONTINUE" },
};

}

void draw_emblem(Console& console, int color, int triangle_color)
{
    console.screen().set_color(color);
    draw_segments(console, emblem_strokes);
    // The seed lies just inside the flag: at x 52 its upper edge is at y 26. The strokes that
    // enclose the flag must be drawn first, or the fill would spread beyond it.
    flood_fill(console, { 52, 27 });
    draw_circle(console, { 50, 50 }, 4.0f);
    console.screen().set_color(triangle_color);
    draw_segments(console, emblem_triangle);
}

void show_title_screen(Machine& machine)
{
    auto& console = machine.console;
    // Draws on the page as it stands, without the clear_screen call that the farewell page makes
    // first.
    draw_box(console, { 1, 1 }, { 635, 460 }, 13);
    draw_emblem(console, 10, 9);
    // draw_emblem leaves its triangle colour current, so the specimen needs its own.
    console.screen().set_color(4);
    draw_segments(console, specimen_outline);
    show_texts(console, title_texts);
    wait_for_any_key(machine.keyboard);
}

void show_farewell_screen(Machine& machine)
{
    auto& console = machine.console;
    console.clear_screen();
    draw_box(console, { 1, 1 }, { 635, 460 }, 10);
    draw_emblem(console, 12, 13);
    show_texts(console, farewell_texts);
    wait_for_any_key(machine.keyboard);
    terminate_program(0);
}

}
