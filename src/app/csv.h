#pragma once

#include <span>
#include <string>

namespace zembriol {

// One record of comma-separated values as RFC 4180 writes it: a field that
// holds a comma, a double quote or a line break is quoted, its quotes
// doubled; the record ends with CR LF.
std::string csv_record(std::span<std::string const> fields);

}
