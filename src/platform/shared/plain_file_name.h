#pragma once

#include <string_view>

namespace zembriol {

// A snapshot name must be a plain file name: not empty, no '/', no "..",
// so that a script cannot write outside the snapshot directory.
bool is_plain_file_name(std::string_view name);

}
