/*
 * Builds the help text from fixed prose and the option table. answer_options() and
 * setting_options() each go through the table and keep one sort of entry, and listed() lays an
 * entry out in two columns. usage_text() sets the two lists between three pieces of prose. Options
 * in the table therefore appear by themselves, while what the prose says of them, and entries such
 * as --exact or NO87, must be kept in step by hand.
 */
#include "cli/command_line.h"
#include "cli/options.h"

#include <string_view>

namespace zembriol {

namespace {

// Counted from zero. The entries written out in the prose are spaced by hand to the same column,
// so a change here means spacing them again.
constexpr std::size_t meaning_column = 28;

// The meaning's lines, the first after `head` (on its own line when `head`
// reaches the column), the others indented to the column.
std::string listed(std::string const& head, std::string_view meaning)
{
    std::string text = head;
    // A head of 26 characters still leaves two blanks before the meaning; one of 27 goes on a line
    // of its own. The test also guards the subtraction below, which is unsigned and would wrap
    // round to a huge count for a head longer than the column.
    if (text.size() + 1 >= meaning_column) {
        text += '\n';
        text.append(meaning_column, ' ');
    } else
        text.append(meaning_column - text.size(), ' ');
    // The closing newline is added at the end, so a meaning should not bring its own: that would
    // leave a line of blanks.
    for (char const c : meaning) {
        text += c;
        if (c == '\n')
            text.append(meaning_column, ' ');
    }
    return text + '\n';
}

std::string answer_options()
{
    std::string text;
    // The short letter is added without a test, so each entry of these kinds needs one; a '\0'
    // would end up in the text. For help the head is 12 characters long and gets 16 blanks.
    for (auto const& option : option_table())
        if (option.kind != OptionSpec::Kind::setting)
            text += listed(std::string("  -") + option.short_name + ", --" + std::string(option.name), option.meaning);
    return text;
}

// Each setting as its option and its variable, one meaning for both.
std::string setting_options()
{
    std::string text;
    for (auto const& option : option_table()) {
        if (option.kind != OptionSpec::Kind::setting)
            continue;
        // Shared by both lines of an entry. The log's are --log=FILE and, below it,
        // ZEMBRIOL_LOG=FILE with the meaning beside it; the head for ZEMBRIOL_DECIMAL has 30
        // characters, so its meaning starts on the next line.
        auto const value = "=" + std::string(option.value);
        text += "  --" + std::string(option.name) + value + "\n";
        text += listed("  " + std::string(option.variable) + value, option.meaning);
    }
    return text;
}

}

std::string usage_text()
{
    // Raw literals keep each blank and line break, so the prose starts at the left margin:
    // indenting it with the code would show in the help. Each list ends with a newline from
    // listed(), which lets the next piece start on a line of its own.
    return R"(Usage: zembriol [OPTION...]
       zembriol tensile [--units=us|si] [--exact] LOAD AREA
       zembriol elongation [--exact] ORIGINAL FINAL
       zembriol reduction [--units=us|si] [--exact] ORIGINAL FINAL
       zembriol batch [--units=us|si] [--decimal=point|comma] [FILE|-]
       zembriol --help | --version
A calculator for the materials-testing laboratory. From the readings of a
tensile test it computes, on a 640x480 16-colour page with an 80x30 text grid:
  1  tensile strength (lb/in^2) = breaking load / area
  2  percent of elongation = (final length - original length) x 100 / original length
  3  percent of reduction of area = (original area - final area) x 100 / original area
The menu takes 1, 2 or 3, or X to leave.

Without a display:
  tensile LOAD AREA, elongation ORIGINAL FINAL, reduction ORIGINAL FINAL
                 one calculation, read, computed and shown as the page does,
                 written as one line: 25.000 %
  batch [FILE|-] CSV of readings (a header row naming calculation, load, area,
                 original length, final length, original area, final area)
                 to CSV of results on standard output

Options:
)" + answer_options()
        + R"(  --exact                   one-shot: also the exact result of the values
                            as typed

Displays (--display, ZEMBRIOL_DISPLAY):
  window    the page in a window of its own
  terminal  the text grid in the terminal (a smaller one than 80x30 shows
            the rows that fit, scrolled to the cursor's row)
  headless  the page in memory only, keys from a key script; for batch use
Unset, the display is headless when neither standard input nor standard
output is a terminal, else a window when a graphical display can be opened,
else the terminal. With standard input redirected, keys are read from it;
with standard output redirected, texts are written to it (unless
--console=display).

Settings: each as an option (--name=VALUE or --name VALUE) or as an
environment variable; the option wins. Choices (window, si, unix, ...) are
taken in any letter case.
Unset, the program is as it always was.
)" + setting_options()
        + R"(  COLORTERM=truecolor|24bit terminal: the exact palette in 24-bit colour
  NO87=TEXT                 software floating point; TEXT is written at start
A bad value of a setting is named on standard error, with status 2.

Exit status:
  0    a normal end (farewell, end of redirected input, a closed window)
  1    after a run-time error report, or on a system too old to start;
       a one-shot calculation's run-time error; a batch row that failed
  2    a bad setting or argument; a one-shot value that is not a number;
       a malformed batch file
  65   --text=unix: redirected input held a character code page 437 lacks
  70   a defect of the program
  74   rows of the results log, redirected standard output or the printer
       file could not be written (each named on standard error)
  130  after a break (Ctrl+C, Ctrl+Break)
  141  standard output's reader went away (| head): the program ends at
       once and quietly, as SIGPIPE ends a filter; SIGPIPE itself is ignored
  SIGINT, SIGTERM and SIGHUP end the program by that signal, unless they
  were ignored when it started (nohup): then they stay ignored.

Zembriol is free software under the MIT licence. The manual: man zembriol
)";
}

}
