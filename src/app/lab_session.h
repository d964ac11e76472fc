#pragma once

#include <memory>
#include <string>

#include "app/lab_settings.h"
#include "app/laboratory.h"
#include "app/results_log.h"

namespace zembriol {

// The laboratory's settings for one run, with the file of the results log
// they ask for, which the platform opened (none: no log).
class LabSession {
public:
    LabSession(LabSettings settings, std::unique_ptr<LogFile> file);

    Laboratory laboratory() { return { m_settings.units, m_log.get(), m_settings.on_error, &m_errors }; }

    // After the display is given back: the last try at the log's unwritten
    // rows, reported on standard error when some are still left. The run's
    // status, or a failing one for such rows or for run-time errors the run
    // went on from.
    int finish(int status);

    // The status of a run that ended with rows of its log unwritten (EX_IOERR).
    static constexpr int unwritten_log_status = 74;
    // The status of a run that went back to the menu after a run-time error.
    static constexpr int after_error_status = 1;

private:
    LabSettings m_settings;
    std::unique_ptr<LogFile> m_file;
    std::unique_ptr<ResultsLog> m_log;
    ErrorTally m_errors;
};

}
