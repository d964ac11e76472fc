#pragma once

// The console layer (src/console/): the Console (the page, the palette, the
// text grid and the teletype, drawing) and the Keyboard (keystrokes, the
// raw key hook, pause and break), with the Machine that holds them both. It
// works only through the Host of ground/ and includes only ground/.

#include <cstdint>
#include <string_view>

#include "ground/host.h"
#include "ground/page.h"

namespace zembriol {

// The one screen mode the program sets: the 640x480 16-colour page.
inline constexpr int graphics_mode = 12;

enum class CursorShape { hidden, normal, insert };

struct PixelPoint {
    std::int16_t x { 0 };
    std::int16_t y { 0 };
    bool operator==(PixelPoint const&) const = default;
};

struct ClipRect {
    std::int16_t xmin { 0 }, ymin { 0 }, xmax { 639 }, ymax { 479 };
};

// Where a character written by the line editor goes.
enum class EchoTarget {
    screen_only,  // the echo of typed input: never the printer or redirected output
    screen_and_output,  // the accepted line's rewrite: screen, and printer or redirected output
};

// The one display object: the 640x480 page, its palette, the 80x30 text
// grid with its cursor, and the text output the system writes through it.
class Console {
public:
    explicit Console(Host& host);

    // Start-up: the text mode and cursor found, and the redirection flags.
    void set_startup_display(int text_mode, TextCell cursor);
    void set_redirection(bool input_redirected, bool output_redirected);

    void set_screen_mode(int mode);
    void set_color(int color);
    void locate(int row, int column);
    void move_cursor(int row, int column);
    void clear_screen();
    void print_line(std::string_view text);
    void write_text(std::string_view text);
    void write_char(std::uint8_t code);
    void end_line();
    void ensure_fits(int length);
    void scroll_window();
    void show_cursor(CursorShape shape);
    void hide_cursor();
    void beep();

    // The line editor's output (see EchoTarget), and the line end that goes
    // to the screen alone.
    void write_echo(std::uint8_t code, EchoTarget target);
    void end_screen_line();

    // The function-key line on the last row.
    bool key_line_shown() const;
    void set_key_line_shown(bool shown);  // flips the flag and redraws the row

    // The platform's console output (teletype from the display cursor), used
    // by the run-time reports; to standard output when it is redirected.
    void teletype_write(std::string_view bytes);

    // Fields.
    int mode() const;
    Page const& page() const;
    Page& page();  // for the drawing primitives; they touch() it
    int cursor_row() const;
    int cursor_column() const;
    ColorIndex current_color() const;
    int window_top() const;
    int window_bottom() const;
    int last_row() const;
    int columns() const;
    TextCell display_cursor() const;
    CursorShape cursor_shape() const;
    bool display_used() const;
    void mark_display_used();
    bool output_redirected() const;
    bool input_redirected() const;
    bool printer_echo() const;
    void set_printer_echo(bool on);
    ClipRect clip_rect() const;
    PixelPoint last_point() const;
    void set_last_point(PixelPoint point);
    Host& host();

private:
    // Text output below the public operations.
    void draw_text_glyph(std::uint8_t code);  // step of write_char: wrap, draw, advance
    void control_action(std::uint8_t code);
    void page_line_end();  // end_line on the page alone
    void send_to_standard_output(std::uint8_t code, std::string& out);
    void write_to_standard_output(std::uint8_t code);
    void echo_to_printer(std::uint8_t code);
    void erase_cursor_glyph();
    void draw_key_line();
    void paint_cell(int row, int column, std::uint8_t code, ColorIndex color);
    void teletype_next_row();

    Host& m_host;
    Page m_page {};
    int m_mode { 3 };
    int m_cursor_row { 1 };
    int m_cursor_column { 1 };
    ColorIndex m_current_color { 7 };
    int m_window_top { 1 };
    int m_window_bottom { grid_rows - 1 };
    int m_last_row { grid_rows };
    int m_columns { grid_columns };
    ClipRect m_clip_rect {};
    PixelPoint m_last_point { 320, 240 };
    bool m_display_used { false };
    bool m_key_line_shown { false };
    CursorShape m_cursor_shape { CursorShape::hidden };
    TextCell m_cursor_glyph_cell {};  // where the displayed cursor glyph stands
    std::uint8_t m_cursor_glyph_code { 219 };
    ColorIndex m_cursor_glyph_color { 0 };
    bool m_output_redirected { false };
    bool m_input_redirected { false };
    bool m_printer_echo { false };
    int m_output_column { 1 };  // column counter of redirected standard output
};

// The one text comparison: negative, zero or positive.
int compare_text(std::string_view a, std::string_view b);

}
