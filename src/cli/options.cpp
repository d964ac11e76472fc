/*
 * Holds the one table that both the argument reader and the help text go through, so an entry
 * added here is accepted and listed at once. The reader looks an option up by its name or letter
 * and passes a setting's value on under the entry's variable. Nothing here checks a value: us|si
 * and its like are wording for the help and for the message about a missing value.
 */
#include "cli/options.h"

#include <array>

namespace zembriol {

namespace {

using Kind = OptionSpec::Kind;

// Help and version leave the variable and the value empty, as the reader uses those only for
// settings. The line breaks in a meaning are kept by the help, so long texts are broken by hand.
constexpr std::array options {
    OptionSpec { Kind::help, "help", 'h', {}, {}, "show this help and exit" },
    OptionSpec { Kind::version, "version", 'V', {}, {}, "show the name, version and licence and exit" },
    OptionSpec {
        Kind::setting, "display", '\0', "ZEMBRIOL_DISPLAY", "window|terminal|text|headless", "the display, as above" },
    OptionSpec { Kind::setting, "console", '\0', "ZEMBRIOL_CONSOLE", "handles|display",
        "handles (the default): standard input and\n"
        "output are the console when they are terminals;\n"
        "display: the display is the console whatever\n"
        "they are (keys come from it, texts are drawn on\n"
        "it), as a desktop menu needs" },
    OptionSpec { Kind::setting, "keys", '\0', "ZEMBRIOL_KEYS", "FILE", "headless: the key script to type" },
    OptionSpec { Kind::setting, "snapshots", '\0', "ZEMBRIOL_SNAPSHOTS", "DIR",
        "headless: where pictures of the page are written" },
    OptionSpec { Kind::setting, "printer", '\0', "ZEMBRIOL_PRINTER", "FILE",
        "receives the printer echo (Ctrl+PrtSc), appended" },
    OptionSpec { Kind::setting, "log", '\0', "ZEMBRIOL_LOG", "FILE", "appends one CSV row per calculation to FILE" },
    OptionSpec { Kind::setting, "units", '\0', "ZEMBRIOL_UNITS", "us|si",
        "us: pounds, in^2, lb/in^2 (the default);\nsi: newtons, mm^2, MPa" },
    OptionSpec { Kind::setting, "text", '\0', "ZEMBRIOL_TEXT", "dos|unix",
        "redirected input and output and the printer file:\n"
        "dos: code page 437 and CR LF (the default);\nunix: UTF-8 and LF" },
    OptionSpec { Kind::setting, "decimal", '\0', "ZEMBRIOL_DECIMAL", "point|comma",
        "the log's numbers: point: commas between\n"
        "fields, a decimal point (the default);\n"
        "comma: semicolons, a decimal comma" },
    OptionSpec { Kind::setting, "on-error", '\0', "ZEMBRIOL_ON_ERROR", "end|menu",
        "a run-time error in a calculator: end: the\n"
        "program ends (the default); menu: its report,\n"
        "then back to the menu after a key" },
    OptionSpec { Kind::setting, "scale", '\0', "ZEMBRIOL_SCALE", "whole|fit",
        "window: whole factors only (the default),\nor as large as fits, sharp to a pixel" },
};

}

// The span refers to an array that lives as long as the program, so a pointer to an entry, such as
// the reader keeps, stays valid.
std::span<OptionSpec const> option_table() { return options; }

}
