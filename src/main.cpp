#include <cstdio>
#include <span>

#include "app/application.h"
#include "app/calculation_command.h"
#include "app/emblem_icon.h"
#include "app/lab_session.h"
#include "app/results_log.h"
#include "cli/command_line.h"
#include "ground/bad_setting.h"
#include "platform/headless/headless_host.h"
#include "platform/make_host.h"
#include "platform/shared/appending_log_file.h"
#include "platform/shared/signal_watch.h"
#include "platform/shared/standard_descriptors.h"
#include "program/program.h"

namespace {

constexpr int window_icon_size = 64;

// The window's icon: the emblem, drawn on a page that only memory holds.
zembriol::IndexedImage window_icon()
{
    auto page_host = zembriol::make_headless_host({}, {});
    return zembriol::emblem_icon(*page_host, window_icon_size);
}

}

int main(int argc, char** argv)
{
    using namespace zembriol;
    keep_standard_descriptors_open();
    report_write_faults_as_errors();
    // The arguments after the program's name (an exec may give no name at all).
    std::span<char const* const> const arguments(argv, static_cast<std::size_t>(argc));
    auto const after_name = arguments.subspan(argc > 0 ? 1 : 0);
    // The calculations without a display: no host is made.
    if (auto const status = run_calculation_command(after_name, { stdin, stdout, stderr }))
        return *status;
    auto const command = parse_command_line(after_name);
    if (auto const status = answer_command_line(command, stdout, stderr))
        return *status;
    int status = 0;
    int ending_signal = 0;
    try {
        // Every setting is read before anything is opened or shown.
        auto const& settings = command.settings;
        auto const lab_settings = read_lab_settings(settings);
        auto const text = read_text_mode(settings);
        auto const scale = read_window_scale(settings);
        auto const log_header = ResultsLog::header(lab_settings.units, lab_settings.decimal_mark);
        LabSession lab(lab_settings, open_log_file(lab_settings.log_path, log_header, lab_settings.log_setting));
        auto host = make_host_from_settings(settings, text, scale, window_icon);
        auto const laboratory = lab.laboratory();
        status = start_program(*host, [&laboratory](Machine& machine) { run_application(machine, laboratory); });
        ending_signal = host->ending_signal();
        auto const output_faults = host->finish_output();
        host.reset();
        for (auto const& fault : output_faults)
            std::fprintf(stderr, "zembriol: %s\n", fault.c_str());
        status = lab.finish(status);
        if (!output_faults.empty() && status == exit_status::normal)
            status = exit_status::write_fault;
    } catch (BadSetting const& bad) {
        std::fprintf(stderr, "zembriol: %s\n", bad.what());
        return bad.status();
    } catch (std::exception const& fault) {
        std::fprintf(stderr, "zembriol: internal error: %s\n", shown_value(fault.what()).c_str());
        return exit_status::program_fault;
    } catch (...) {
        std::fprintf(stderr, "zembriol: internal error: unknown exception\n");
        return exit_status::program_fault;
    }
    // The host is gone, and the display with it: end as the signal would
    // have ended the program, so that the caller sees which one.
    if (ending_signal != 0) {
        end_by_signal(ending_signal);
        return 128 + ending_signal;
    }
    return status;
}
