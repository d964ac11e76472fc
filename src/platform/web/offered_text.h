#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zembriol {

// A text the program writes while it runs, offered under the canvas as a
// download of all of it so far. Each text is one object: the printer echo
// is one, and another (a log, say) is one more with its own id.
class OfferedText {
public:
    OfferedText(std::string id, std::string label, std::string file_name);

    void append(std::string_view utf8);

private:
    std::string m_id;
    std::string m_label;
    std::string m_file_name;
};

// A byte of printer echo (code page 437) as UTF-8; the control codes that
// shape a text file (line ends, tabs, form feeds) stay as they are.
std::string printed_utf8(std::uint8_t byte);

}
