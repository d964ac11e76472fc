#pragma once

// The console layer (src/console/): the Console (the page in three parts:
// the text screen, the canvas and the output channels) and the Keyboard
// (the key reads, pause and break, the requests of the PC keyboard's
// filter, on the PC keyboard of keyboard/), with the Machine that holds
// them both. It works only through the Host of ground/ and includes
// keyboard/ and ground/ only.

#include <cstdint>
#include <string_view>

#include "console/canvas.h"
#include "console/output_channels.h"
#include "console/page_pixels.h"
#include "console/text_screen.h"
#include "ground/host.h"
#include "ground/page.h"

namespace zembriol {

// The 80x25 colour text mode the display is in when the program starts.
inline constexpr int startup_text_mode = 3;
// The one screen mode the program sets: the 640x480 16-colour page.
inline constexpr int graphics_mode = 12;

// Where a character written by the line editor goes.
enum class EchoTarget {
    screen_only,  // the echo of typed input: never the printer or redirected output
    screen_and_output,  // the accepted line's rewrite: screen, and printer or redirected output
};

// The one display object: it owns the 640x480 page, the screen mode and the
// redirection flags, and hands the page to the text screen and the canvas,
// which write it, and text to the output channels. The text output here goes to the screen or
// the channels, as redirection and the printer echo say.
class Console {
public:
    explicit Console(Host& host);
    Console(Host& host, Page const& start);  // the page as given until a mode or clear changes it

    // Start-up: the text mode and cursor found, and the redirection flags.
    void set_startup_display(int text_mode, TextCell cursor);
    void set_redirection(bool input_redirected, bool output_redirected);
    bool input_redirected() const;  // keys come from standard input

    void set_screen_mode(int mode);
    void clear_screen();

    int mode() const;
    Page const& page() const;  // its pixels up to date
    bool display_used() const;  // the page was written, cleared or drawn on

    TextScreen& screen();
    TextScreen const& screen() const;
    Canvas& canvas();
    Canvas const& canvas() const;
    OutputChannels& output();
    OutputChannels const& output() const;

    // Text to the screen, or to standard output when it is redirected, and
    // to the printer while it echoes.
    void print_line(std::string_view text);
    void write_text(std::string_view text);
    void write_char(std::uint8_t code);
    void end_line();
    void ensure_fits(int length);  // a line end first when the text would not fit on the line

    // The line editor's output (see EchoTarget).
    void write_echo(std::uint8_t code, EchoTarget target);

    // The platform's console output (the teletype from the display cursor),
    // used by the run-time reports; to standard output when it is
    // redirected or before the graphics page is up.
    void teletype_write(std::string_view bytes);

private:
    Host& m_host;
    Page m_page {};
    mutable PagePixels m_pixels { m_page };  // settled when the page is handed out
    int m_mode { startup_text_mode };
    bool m_input_redirected { false };
    TextScreen m_screen { m_pixels, m_host };
    Canvas m_canvas { m_pixels };
    OutputChannels m_output { m_host };
};

// The one text comparison: negative, zero or positive.
int compare_text(std::string_view a, std::string_view b);

}
