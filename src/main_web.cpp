#include <memory>

#include "app/application.h"
#include "app/lab_session.h"
#include "app/results_log.h"
#include "platform/web/offered_text.h"
#include "platform/web/web_host.h"
#include "program/program.h"

namespace {

// The results log in a page: its rows join a text offered under the canvas
// as a download, as the printer echo is.
class OfferedLog final : public zembriol::LogFile {
public:
    Appended append(std::string_view bytes) override
    {
        // The header goes with the first row, so the link appears with it.
        if (!m_started)
            m_text.append(zembriol::ResultsLog::header(zembriol::Units::us));
        m_started = true;
        m_text.append(bytes);
        return { bytes.size(), 0 };
    }

private:
    bool m_started { false };
    zembriol::OfferedText m_text { "log", "Results log", "zembriol-log.csv" };
};

}

// The program in a web page: one run, then the line under the canvas.
int main()
{
    using namespace zembriol;
    int status = 0;
    {
        LabSession lab(LabSettings {}, std::make_unique<OfferedLog>());
        auto host = make_web_host();
        auto const laboratory = lab.laboratory();
        status = start_program(*host, [&laboratory](Machine& machine) { run_application(machine, laboratory); });
    }
    show_program_end(status);
    return status;
}
