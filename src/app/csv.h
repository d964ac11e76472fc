#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zembriol {

// One record of separated values as RFC 4180 writes it: a field that holds
// the separator, a double quote or a line break is quoted, its quotes
// doubled; the record ends with CR LF.
std::string csv_record(std::span<std::string const> fields, char separator = ',');

// Appends one field of a record, quoted when it must be.
void append_csv_field(std::string& out, std::string_view field, char separator);

// A text field as a spreadsheet is to show it: one that a spreadsheet
// would take for a formula (it starts with =, +, -, @, Tab or CR) gets a
// leading apostrophe, which keeps it text. Numeric fields stay as they are:
// they are not passed through this.
std::string spreadsheet_text(std::string field);

// A field that is a number or a text: a negative number ("-1", "-0,01",
// "-2.5E+3") stays as it is, so that a spreadsheet reads it as a number;
// any other field goes through spreadsheet_text.
std::string spreadsheet_cell(std::string field);

}
