#include "cli/command_line.h"

namespace zembriol {

std::string usage_text()
{
    return R"(Usage: zembriol [--help | --version]
A calculator for the materials-testing laboratory. From the readings of a
tensile test it computes, on a 640x480 16-colour page with an 80x30 text grid:
  1  tensile strength (lb/in^2) = breaking load / area
  2  percent of elongation = (final length - original length) x 100 / original length
  3  percent of reduction of area = (original area - final area) x 100 / original area
The menu takes 1, 2 or 3, or X to leave.

Options:
      --help     show this help and exit
      --version  show the name and version and exit

Displays (ZEMBRIOL_DISPLAY):
  window    the page in a window of its own
  terminal  the text grid in the terminal (at least 80 columns and 30 rows)
  headless  the page in memory only, keys from a key script; for batch use
Unset, the display is headless when neither standard input nor standard
output is a terminal, else a window when a graphical display can be opened,
else the terminal. With standard input redirected, keys are read from it;
with standard output redirected, texts are written to it.

Settings (environment variables; unset, the program is as it always was):
  ZEMBRIOL_DISPLAY=window|terminal|headless   the display, as above
  ZEMBRIOL_KEYS=FILE        headless: the key script to type
  ZEMBRIOL_SNAPSHOTS=DIR    headless: where pictures of the page are written
  ZEMBRIOL_PRINTER=FILE     receives the printer echo (Ctrl+PrtSc), appended
  ZEMBRIOL_LOG=FILE         appends one CSV row per calculation to FILE
  ZEMBRIOL_UNITS=us|si      us: pounds, in^2, lb/in^2 (the default);
                            si: newtons, mm^2, MPa
  ZEMBRIOL_TEXT=dos|unix    redirected input and output and the printer file:
                            dos: code page 437 and CR LF (the default);
                            unix: UTF-8 and LF
  ZEMBRIOL_SCALE=whole|fit  window: whole factors only (the default), or as
                            large as fits, sharp to a pixel
  COLORTERM=truecolor|24bit terminal: the exact palette in 24-bit colour
  NO87=TEXT                 software floating point; TEXT is written at start
A bad value of a setting is named on standard error, with status 2.

Exit status:
  0    a normal end (farewell, end of redirected input, a closed window)
  1    after a run-time error report, or on a system too old to start
  2    a bad setting or argument
  65   ZEMBRIOL_TEXT=unix: redirected input held a character code page 437 lacks
  70   a defect of the program
  74   rows of the results log could not be written
  130  after a break (Ctrl+C, Ctrl+Break)
  SIGINT, SIGTERM and SIGHUP end the program by that signal.

The manual: man zembriol
)";
}

}
