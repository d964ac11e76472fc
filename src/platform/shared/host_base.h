#pragma once

// The shared platform room (src/platform/shared/): what every display uses.
// The host base (this file), the PC keyboard services and the scan code
// encoder, the key sink, signals, the standard handles, snapshots and PNG
// writing. It includes ground/ only; each display folder includes it.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/shared/key_sink.h"
#include "platform/shared/paste_typing.h"
#include "platform/shared/pc_keys.h"
#include "platform/shared/printer_file.h"
#include "platform/shared/signal_watch.h"
#include "platform/shared/standard_handles.h"
#include "platform/shared/unix_text.h"
#include "ground/host.h"

namespace zembriol {

// What the three displays share: the PC keyboard services behind the raw
// key hook, the standard handles with buffered output, the printer file,
// the system version, the break-checking flag and the environment. A
// display adds the page, the bell, the clock and the wait; its key
// translation delivers into key_sink().
class HostBase : public Host {
public:
    struct Options {
        int standard_input_fd { 0 };
        int standard_output_fd { 1 };
        std::string printer_path;  // empty: no printer attached
        // The printer file opened at start; none: opened at the first echo.
        std::shared_ptr<PrinterFile> printer;
        SystemVersion version { 6, 22 };
        bool enhanced_keyboard { true };
        // Redirected standard input and output and the printer file as the
        // program's bytes, or as Unix text.
        TextMode text { TextMode::dos };
    };

    explicit HostBase(Options options);
    ~HostBase() override;

    bool enhanced_keyboard() override;
    std::optional<Keystroke> peek_keystroke() override;
    std::optional<Keystroke> take_keystroke() override;
    void discard_type_ahead() override;
    std::uint8_t shift_flags() override;
    void set_raw_key_hook(RawKeyHook hook) override;

    bool standard_input_is_console() override;
    bool standard_output_is_console() override;
    void write_standard_output(std::string_view bytes) override;
    InputByte take_standard_input() override;

    bool write_printer(std::uint8_t byte) override;
    SystemVersion system_version() override;
    bool break_checking() override;
    void set_break_checking(bool on) override;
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
    // A raw byte from the keyboard: through the hook, then to the services
    // unless the hook swallowed it.
    void deliver_raw_byte(std::uint8_t byte);
    void deliver_raw_bytes(std::vector<std::uint8_t> const& bytes);
    // A key that the display's layout gives another character than the US
    // keycaps: the hook sees its bytes as usual, but the services get these
    // keystrokes in place of the key's own translation (none when the hook
    // swallowed one of the bytes).
    void deliver_raw_bytes_as(std::vector<std::uint8_t> const& bytes, std::vector<Keystroke> const& keystrokes)
    {
        bool swallowed = false;
        for (auto byte : bytes) {
            if (m_hook && m_hook(byte, m_services.shift_flags()) == RawKeyVerdict::swallow)
                swallowed = true;
        }
        if (swallowed)
            return;
        for (auto keystroke : keystrokes)
            m_services.push(keystroke);
    }
    PcKeyboardServices& keyboard_services() { return m_services; }

    // Pasted text (UTF-8), typed as keystrokes from the next wait on.
    void paste(std::string_view utf8) { m_paste.paste(utf8); }
    // Every wait calls it first: the next keystrokes of a paste, as many as
    // the queue has room for. True when it queued any (the wait then ends).
    bool type_pasted_keys() { return m_paste.type_into(m_services); }
    // Keys that come while a paste is being typed wait behind it.
    bool pasting() const { return m_paste.typing(); }
    ScanCodeEncoder& encoder() { return m_encoder; }
    // Where a display's key translation delivers: through the hook to the
    // services, as above.
    KeySink& key_sink() { return m_key_sink; }
    // Whether keys came through key_sink() since the last clear: a wait for
    // a key event ends then.
    bool keys_delivered() const { return m_key_sink.delivered; }
    void clear_keys_delivered() { m_key_sink.delivered = false; }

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
    // The sink that notes each delivery, so that a wait can end on it.
    class NotingSink final : public KeySink {
    public:
        explicit NotingSink(HostBase& host)
            : m_host(host)
        {
        }
        void deliver_bytes(std::vector<std::uint8_t> const& bytes) override
        {
            m_host.deliver_raw_bytes(bytes);
            delivered = true;
        }
        void deliver_bytes_as(std::vector<std::uint8_t> const& bytes, std::vector<Keystroke> const& keystrokes) override
        {
            m_host.deliver_raw_bytes_as(bytes, keystrokes);
            delivered = true;
        }
        std::uint8_t shift_flags() override { return m_host.shift_flags(); }

        bool delivered { false };

    private:
        HostBase& m_host;
    };

    bool write_printer_bytes(std::string_view bytes);
    bool unix_text() const { return m_options.text == TextMode::unix_tools; }

    Options m_options;
    SignalWatch m_signals;
    StandardOutput m_output;
    StandardInput m_input;
    PcKeyboardServices m_services;
    PasteTyping m_paste;
    ScanCodeEncoder m_encoder;
    RawKeyHook m_hook;
    NotingSink m_key_sink { *this };
    UnixTextEncoder m_output_text;
    UnixTextDecoder m_input_text;
    UnixTextEncoder m_printer_text;
    std::shared_ptr<PrinterFile> m_printer;
    bool m_printer_opened { false };
    int m_printer_error { 0 };
    bool m_output_finished { false };
    bool m_break_checking { true };
};

}
