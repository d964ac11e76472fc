/*
 * Carries the bytes that displays handle alike: standard input and output, and the printer file.
 * In Unix text mode writes pass through an encoder and input through a decoder; otherwise the
 * bytes go straight through. Write errors are kept until finish_output reports them. A requested
 * end or a vanished output reader shows up as ProgramExit from end_if_requested and as a signal
 * number from ending_signal.
 */
#include "platform/shared/host_base.h"

#include "ground/environment.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "ground/bad_setting.h"
#include "ground/run_time_error.h"
#include "platform/shared/printer_file.h"

namespace zembriol {

// m_output and m_input are built from m_options and m_signals, so those two must stay declared
// before them in the class.
HostBase::HostBase(Options options)
    : m_options(std::move(options))
    , m_output(m_options.standard_output_fd, m_signals)
    , m_input(m_options.standard_input_fd)
{
}

// Faults found here are dropped, so a caller that wants them must call finish_output first.
HostBase::~HostBase() { finish_output(); }

std::vector<std::string> HostBase::finish_output()
{
    // The first call does the work and gets the faults; a later one, such as the destructor's,
    // returns an empty list.
    if (m_output_finished)
        return {};
    m_output_finished = true;
    // The encoders are finished before the flush and the resets, as their last bytes still need
    // m_output and the open printer.
    if (unix_text()) {
        m_output.write(m_output_text.finish());
        if (m_printer)
            write_printer_bytes(m_printer_text.finish());
    }
    m_output.flush();
    // Both pointers can share one PrinterFile, so both are dropped to let go of it.
    m_printer.reset();
    m_options.printer.reset();
    std::vector<std::string> faults;
    if (m_output.error() != 0 && !m_output.pipe_closed())
        faults.push_back(std::string("standard output could not be written (") + std::strerror(m_output.error()) + ")");
    if (m_printer_error != 0)
        faults.push_back("the printer file \"" + shown_value(m_options.printer_path) + "\" could not be written ("
            + std::strerror(m_printer_error) + ")");
    return faults;
}

int HostBase::ending_signal() const
{
    if (int const signal_number = m_signals.end_signal())
        return signal_number;
    return m_output.pipe_closed() ? SIGPIPE : 0;
}

// Standard handles.

StandardHandles HostBase::standard_handles()
{
    bool const forced = m_options.display_is_console;
    return { forced || m_input.is_console(), forced || m_output.is_console() };
}
void HostBase::write_standard_output(std::string_view bytes)
{
    if (unix_text())
        m_output.write(m_output_text.encode(bytes));
    else
        m_output.write(bytes);
}
void HostBase::flush_standard_output() { m_output.flush(); }

InputByte HostBase::take_standard_input()
{
    end_if_requested();
    if (!unix_text())
        return m_input.take();
    // A byte may yield no code yet, so the loop takes more; on none_yet the decoder is left as it
    // is for the next call.
    for (;;) {
        auto const got = m_input.take();
        if (got.kind == InputByte::Kind::none_yet)
            return got;
        if (got.kind == InputByte::Kind::ended) {
            m_input_text.finish();
            return got;
        }
        if (auto const code = m_input_text.feed(got.byte))
            return { InputByte::Kind::byte, *code };
    }
}

int HostBase::standard_input_to_watch(WakeOn wake) const
{
    return wake == WakeOn::keys_or_standard_input ? m_input.fd() : -1;
}

void HostBase::end_if_requested() const
{
    if (end_requested() || m_output.pipe_closed())
        throw ProgramExit(0);
}

// Printer and operating system.

bool HostBase::write_printer(std::uint8_t byte)
{
    if (m_options.printer_path.empty())
        return false;
    if (!m_printer_opened) {
        // Set before trying, so a failed open is not repeated for each byte; its errno waits for
        // finish_output.
        m_printer_opened = true;
        m_printer = m_options.printer;
        if (!m_printer) {
            int const fd = open_printer_file(m_options.printer_path);
            if (fd >= 0)
                m_printer = std::make_shared<PrinterFile>(fd);
            else
                m_printer_error = errno;
        }
    }
    if (!m_printer)
        return false;
    if (unix_text())
        return write_printer_bytes(m_printer_text.encode({ reinterpret_cast<char const*>(&byte), 1 }));
    return write_printer_bytes({ reinterpret_cast<char const*>(&byte), 1 });
}

bool HostBase::write_printer_bytes(std::string_view bytes)
{
    while (!bytes.empty()) {
        auto const written = write(m_printer->fd(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        // The first error is kept and later ones do not replace it; a write of 0 bytes sets no
        // errno and counts as EIO.
        if (written <= 0) {
            if (m_printer_error == 0)
                m_printer_error = written < 0 ? errno : EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

SystemVersion HostBase::system_version() { return m_options.version; }

std::optional<std::string> HostBase::environment(std::string_view name) { return m_options.settings.value(name); }

}
