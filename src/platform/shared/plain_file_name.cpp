/*
 * Searches the whole name, so "a..b" is refused as well as "../b".
 */
#include "platform/shared/plain_file_name.h"

namespace zembriol {

bool is_plain_file_name(std::string_view name)
{
    return !name.empty() && name.find('/') == std::string_view::npos && name.find("..") == std::string_view::npos
        && name.find('\0') == std::string_view::npos;
}

}
