#pragma once

#include <span>
#include <string>

namespace zembriol {

// One record of separated values as RFC 4180 writes it: a field that holds
// the separator, a double quote or a line break is quoted, its quotes
// doubled; the record ends with CR LF.
std::string csv_record(std::span<std::string const> fields, char separator = ',');

// Appends one field of a record, quoted when it must be.
void append_csv_field(std::string& out, std::string_view field, char separator);

}
