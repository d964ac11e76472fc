#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ground/log_file.h"
#include "platform/web/offered_text.h"

namespace zembriol {

// The results log in a page: its rows join a text offered under the canvas
// as a download, as the printer echo is. The header goes with the first
// row, so that the link appears with it; it is made then too, not while
// the page opens.
class OfferedLog final : public LogFile {
public:
    explicit OfferedLog(std::function<std::string()> make_header);

    Appended append(std::string_view row) override;

private:
    std::function<std::string()> m_make_header;
    bool m_started { false };
    OfferedText m_text { "log", "Results log", "zembriol-log.csv" };
};

}
