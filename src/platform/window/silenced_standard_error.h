#pragma once

namespace zembriol {

// Standard error pointed at /dev/null for as long as this lives. Libraries
// below SDL (ALSA's "cannot find card", a sound server's complaint about
// XDG_RUNTIME_DIR) write their chatter straight to descriptor 2 while SDL
// looks for a device; the program says what matters itself.
class SilencedStandardError {
public:
    SilencedStandardError();
    ~SilencedStandardError();
    SilencedStandardError(SilencedStandardError const&) = delete;
    SilencedStandardError& operator=(SilencedStandardError const&) = delete;

private:
    int m_saved { -1 };
};

}
