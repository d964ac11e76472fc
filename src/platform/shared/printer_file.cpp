#include "platform/shared/printer_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "ground/bad_setting.h"

namespace zembriol {

int open_printer_file(std::string const& path)
{
    return open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY, 0666);
}

void check_printer_file(std::string_view setting, std::string const& path)
{
    if (path.empty())
        return;
    int const fd = open_printer_file(path);
    if (fd < 0) {
        std::string const reason = std::strerror(errno);
        throw BadSetting(std::string(setting) + " is \"" + shown_value(path)
            + "\", which cannot be opened for appending (" + reason + "); it must be a file the program may write");
    }
    close(fd);
}

}
