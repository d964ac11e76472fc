#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zembriol {

// One record of comma-separated values as RFC 4180 writes it: a field that
// holds a comma, a double quote or a line break is quoted, its quotes
// doubled; the record ends with CR LF.
std::string csv_record(std::span<std::string const> fields);

// A text field as a spreadsheet is to show it: one that a spreadsheet
// would take for a formula (it starts with =, +, -, @, Tab or CR) gets a
// leading apostrophe, which keeps it text. Numeric fields stay as they are:
// they are not passed through this.
std::string spreadsheet_text(std::string field);

}
