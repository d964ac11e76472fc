#include <memory>

#include "app/application.h"
#include "app/lab_session.h"
#include "app/results_log.h"
#include "platform/web/offered_log.h"
#include "platform/web/web_host.h"
#include "program/program.h"

// The program in a web page: one run, then the line under the canvas.
int main()
{
    using namespace zembriol;
    int status = 0;
    {
        LabSession lab(LabSettings {}, std::make_unique<OfferedLog>([] { return ResultsLog::header(Units::us); }));
        auto host = make_web_host();
        auto const laboratory = lab.laboratory();
        status = start_program(*host, [&laboratory](Machine& machine) { run_application(machine, laboratory); });
    }
    show_program_end(status);
    return status;
}
