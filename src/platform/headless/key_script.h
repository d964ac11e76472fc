#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "keyboard/pc_keys.h"

namespace zembriol {

// One raw key event of a script line: the make or the break of a key.
struct KeyAction {
    enum class Kind { press, release };
    Kind kind { Kind::press };
    PcKey key { PcKey::A };
    bool operator==(KeyAction const&) const = default;
};

// One directive of a key script. `type`, `key`, `press`, `release` and
// `alt-code` all become key events; `wait` and `snap` deliver no key.
struct KeyScriptLine {
    enum class Kind { keys, wait, snap };
    Kind kind { Kind::keys };
    int line_number { 0 };
    std::vector<KeyAction> actions;  // keys
    std::chrono::milliseconds delay { 0 };  // wait
    std::string snapshot_name;  // snap
};

using KeyScript = std::vector<KeyScriptLine>;

// A script that cannot be used; what() names the file and the line.
class KeyScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses the text of a key script; source_name names it in error messages.
KeyScript parse_key_script(std::string_view text, std::string_view source_name);
// Reads and parses the key script file at path.
KeyScript load_key_script(std::string const& path);

}
