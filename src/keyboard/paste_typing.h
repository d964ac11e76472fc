#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "ground/host.h"
#include "keyboard/pc_keys.h"

namespace zembriol {

// The keystrokes that type a pasted text (UTF-8) on the PC keyboard: each
// printable ASCII character as its US key gives it, a character of the
// upper half of code page 437 with no key of its own, Tab, and a line end
// (CR LF, LF or CR) as Enter. Other control characters and characters the
// code page lacks are dropped. A paste types at most `longest_paste`
// keystrokes: the characters dropped do not count.
inline constexpr std::size_t longest_paste = 4096;
std::vector<Keystroke> keystrokes_of_paste(std::string_view utf8);

// The keystrokes a paste types so far, counted as its bytes come in
// pieces: a character split between pieces counts once it is whole.
class PastedKeyCount {
public:
    void feed(std::string_view utf8);
    std::size_t count() const { return m_count; }

private:
    std::string m_partial;  // the start of a character the next piece ends
    bool m_after_carriage_return { false };
    std::size_t m_count { 0 };
};

// A paste typed as keystrokes, paced at the program's waits: each wait
// puts into the keystroke queue only as many as it has room for, so none
// is lost to the full queue however long the paste.
class PasteTyping {
public:
    void paste(std::string_view utf8);
    bool typing() const { return !m_keystrokes.empty(); }
    // True when it queued any keystroke.
    bool type_into(PcKeyboardServices& services);

private:
    std::deque<Keystroke> m_keystrokes;
};

}
