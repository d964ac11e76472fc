#pragma once

#include <string>
#include <string_view>

namespace zembriol {

// Opens the printer file for appending, as the printer echo will, and
// closes it again: a file that cannot be written is a bad setting, found
// before anything is shown rather than at the first echoed character.
// Throws BadSetting naming the setting, the path and the reason. An empty
// path (no printer attached) passes.
void check_printer_file(std::string_view setting, std::string const& path);

// How the printer echo opens the file: created if missing, appended to.
int open_printer_file(std::string const& path);

}
