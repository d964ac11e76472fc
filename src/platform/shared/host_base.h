#pragma once

// The shared platform room (src/platform/shared/): what every display uses.
// The host base (this file), signals, the standard handles, the printer
// file, Unix text, snapshots and PNG writing. It includes keyboard/ and
// ground/ only; each display folder includes it.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ground/environment.h"
#include "ground/host.h"
#include "platform/shared/printer_file.h"
#include "platform/shared/signal_watch.h"
#include "platform/shared/standard_handles.h"
#include "platform/shared/unix_text.h"

namespace zembriol {

// The system version the displays report unless told otherwise: the last
// release of the line, well past what the start-up check asks for.
inline constexpr SystemVersion reported_system_version { 6, 22 };

// What the displays share: the standard handles with buffered output, the
// printer file, the system version, the environment and the signals that end the program. A display adds the
// page, the bell, the clock and the wait, which hands back what it saw of
// the keyboard.
class HostBase : public Host {
public:
    struct Options {
        int standard_input_fd { 0 };
        int standard_output_fd { 1 };
        std::string printer_path;  // empty: no printer attached
        // The printer file opened at start; none: opened at the first echo.
        std::shared_ptr<PrinterFile> printer;
        SystemVersion version { reported_system_version };
        // Redirected standard input and output and the printer file as the
        // program's bytes, or as Unix text.
        TextMode text { TextMode::dos };
        // The display is the console whatever the standard handles are:
        // keys come from it and texts are drawn on it (a desktop menu
        // starts programs with standard input on /dev/null).
        bool display_is_console { false };
        // The settings the run reads (the environment, with the command
        // line's values in front).
        Settings settings;
    };

    explicit HostBase(Options options);
    ~HostBase() override;

    StandardHandles standard_handles() override;
    void write_standard_output(std::string_view bytes) override;
    InputByte take_standard_input() override;

    bool write_printer(std::uint8_t byte) override;
    SystemVersion system_version() override;
    std::optional<std::string> environment(std::string_view name) override;

    // Writes what standard output holds; every wait calls it first.
    void flush_standard_output() override;

    // The signal (SIGINT, SIGTERM, SIGHUP) that ended the run, or SIGPIPE
    // when standard output's reader went away; 0 if none: main() ends the
    // process by it once the host is gone.
    int ending_signal() const;

    // Once the display is given back: the last of standard output and the
    // printer file written out, and a line (without its line end) for each
    // of them that could not be written. The destructor does it otherwise.
    std::vector<std::string> finish_output();

protected:
    // A signal (SIGINT, SIGTERM, SIGHUP) asked the program to end, or
    // standard output's reader went away: the display's wait throws
    // ProgramExit, and the exit sequence runs.
    bool end_requested() const { return m_signals.end_requested(); }
    // Readable once an end was requested, for a display that waits on
    // descriptors; -1 when there is none (then poll end_requested()).
    int end_request_fd() const { return m_signals.wake_fd(); }
    // Throws ProgramExit(0) when an end was requested.
    void end_if_requested() const;
    // What a wait with WakeOn::keys_or_standard_input watches: standard
    // input's descriptor while it has no byte in hand; -1 otherwise (the
    // wait then has nothing of it to wait for, and must not block on it).
    int standard_input_to_watch(WakeOn wake) const;

private:
    bool write_printer_bytes(std::string_view bytes);
    bool unix_text() const { return m_options.text == TextMode::unix_tools; }

    Options m_options;
    SignalWatch m_signals;
    StandardOutput m_output;
    StandardInput m_input;
    UnixTextEncoder m_output_text;
    UnixTextDecoder m_input_text;
    UnixTextEncoder m_printer_text;
    std::shared_ptr<PrinterFile> m_printer;
    bool m_printer_opened { false };
    int m_printer_error { 0 };
    bool m_output_finished { false };
};

}
