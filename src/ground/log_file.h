#pragma once

#include <string>
#include <string_view>

namespace zembriol {

// The file a results log goes to, as the platform keeps it. A row goes in
// whole or not at all: a row that did not go in left nothing of itself.
class LogFile {
public:
    struct Appended {
        bool written { false };
        std::string problem;  // why not, when not ("No space left on device")
    };

    virtual ~LogFile() = default;
    virtual Appended append(std::string_view row) = 0;
};

}
