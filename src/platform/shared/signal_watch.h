#pragma once

namespace zembriol {

// SIGINT, SIGTERM and SIGHUP ask the program to end (each one that was
// not ignored when the watch began: an ignored one stays ignored). The handler only
// records the request and writes a byte to a self-pipe, so a wait that
// watches the pipe's read end wakes at once; the program then ends at its
// next wait through its exit sequence, which gives the display back, and
// main() ends the process by the same signal (end_by_signal), so that the
// caller sees which one. SIGPIPE is ignored while a watch exists:
// a closed reader of standard output must not kill the process.
//
// The handlers reach their state through file-scope variables, the one
// place a signal handler can reach; every watch shares them. The first
// watch installs the handlers and clears any old request, the last one
// puts the previous handlers back.
class SignalWatch {
public:
    SignalWatch();
    ~SignalWatch();
    SignalWatch(SignalWatch const&) = delete;
    SignalWatch& operator=(SignalWatch const&) = delete;

    bool end_requested() const;
    // The signal that asked first; 0 while none did.
    int end_signal() const;
    // Readable once an end was requested; -1 if the pipe could not be made
    // (then only end_requested() tells).
    int wake_fd() const;
};

// SIGPIPE and SIGXFSZ ignored for the whole run, so that a write to a
// closed pipe or past the file-size limit (ulimit -f) fails with EPIPE or
// EFBIG, which the writer handles, rather than killing the process with
// half a row written. Called first thing in main().
void report_write_faults_as_errors();

// Ends the process by the signal's default action, as if the program had
// never caught it. Returns only if that action does not end the process.
void end_by_signal(int signal_number);

}
