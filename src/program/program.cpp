#include "program/program.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "ground/bad_setting.h"
#include "ground/input_text_error.h"
#include "program/program_startup.h"
#include "program/report.h"

namespace zembriol {

namespace {

// What start-up took over, so that the end gives back exactly that.
struct StartupState {
    std::optional<bool> break_checking;  // the flag as found, once switched off
    bool keyboard_hook_installed { false };
};

// One run from the recorded display to the given-back hooks. Made on the
// heap: the Console holds the whole page.
class Session {
public:
    Session(Host& host, PcKeyboard& keys, SystemFlags& flags)
        : m_host(host)
        , m_flags(flags)
        , m_console(host)
        , m_keyboard(host, m_console, keys)
        , m_reporter(m_host, m_console, m_keyboard)
    {
    }

    // Start-up's take-over, the application, the report of the error or
    // break that ended it, and the closing prompt after such a report.
    // Returns the exit status.
    int run(Application const& application, FloatingPointUnit float_unit)
    {
        int status = exit_status::normal;
        try {
            take_over();
            Machine machine { m_host, m_console, m_keyboard, float_unit };
            application(machine);
        } catch (ProgramExit const& exit) {
            status = exit.exit_code() & 0xFF;
        } catch (RunTimeError const& error) {
            report(error);
            status = error.code() == error_code::break_report ? exit_status::after_break : exit_status::after_error;
        }
        if (m_reporter.prompt_due())
            prompt();
        return status;
    }

    // The rest of the exit sequence, in its order.
    void give_back()
    {
        if (m_console.display_used())
            m_host.restore_startup_display();
        if (m_state.keyboard_hook_installed)
            m_keyboard.remove_hooks();
        if (m_state.break_checking)
            m_flags.break_checking = *m_state.break_checking;
        m_host.flush_standard_output();
    }

private:
    void take_over()
    {
        m_console.set_startup_display(startup_text_mode, m_host.startup_display().cursor);
        auto const handles = m_host.standard_handles();
        m_console.set_redirection(!handles.input_is_console, !handles.output_is_console);
        m_state.break_checking = m_flags.break_checking;
        m_flags.break_checking = false;
        m_keyboard.install_keyboard_hook();
        m_state.keyboard_hook_installed = true;
    }

    void report(RunTimeError const& error)
    {
        if (error.code() == error_code::break_report)
            m_reporter.report_break();
        else
            m_reporter.report_run_time_error(error);
    }

    // A closed window or a used-up key script ends the wait for the key;
    // the exit sequence goes on all the same.
    void prompt()
    {
        try {
            m_reporter.return_to_system_prompt();
        } catch (ProgramExit const&) {
        }
    }

    Host& m_host;
    SystemFlags& m_flags;
    Console m_console;
    Keyboard m_keyboard;
    ErrorReporter m_reporter;
    StartupState m_state;
};

// A fault of the program itself: give back what can be given back, the
// display first, and say so on standard error.
int end_after_fault(Session* session, char const* what)
{
    if (session) {
        try {
            session->give_back();
        } catch (...) {
        }
    }
    std::fprintf(stderr, "zembriol: internal error: %s\n", shown_value(what).c_str());
    return exit_status::program_fault;
}

int run_session(
    Host& host, PcKeyboard& keys, SystemFlags& flags, Application const& application, FloatingPointUnit float_unit)
{
    std::unique_ptr<Session> session;
    try {
        session = std::make_unique<Session>(host, keys, flags);
        int const status = session->run(application, float_unit);
        session->give_back();
        return status;
    } catch (ProgramExit const& exit) {
        // An end raised while a report was being written.
        if (session)
            session->give_back();
        return exit.exit_code() & 0xFF;
    } catch (InputTextError const& error) {
        // Input that is not the text it was said to be: nothing of it is
        // taken for something else. Said once the display is given back.
        if (session)
            session->give_back();
        std::fprintf(stderr, "zembriol: %s\n", error.what());
        return InputTextError::exit_status;
    } catch (std::exception const& fault) {
        return end_after_fault(session.get(), fault.what());
    } catch (...) {
        return end_after_fault(session.get(), "unknown exception");
    }
}

}

int start_program(Host& host, Application const& application)
{
    PcKeyboard keys;
    SystemFlags flags;
    return start_program(host, application, keys, flags);
}

int start_program(Host& host, Application const& application, PcKeyboard& keys, SystemFlags& flags)
{
    auto const version = host.system_version();
    if (!version_at_least(version, 2, 0))
        return exit_status::old_system;
    auto const float_unit = choose_floating_point_unit(host);
    if (!version_at_least(version, 2, 10)) {
        report_old_system(host);
        host.flush_standard_output();
        return exit_status::old_system;
    }
    return run_session(host, keys, flags, application, float_unit);
}

}
