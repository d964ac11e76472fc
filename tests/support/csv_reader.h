#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zembriol::testing {

// The records of a CSV text as RFC 4180 reads them: quoted fields may hold
// commas, doubled quotes and line breaks; records end with CR LF (or LF).
// Throws std::runtime_error for a text that breaks the format. The fields
// may be separated by another character (';').
std::vector<std::vector<std::string>> read_csv(std::string_view text, char separator = ',');

}
