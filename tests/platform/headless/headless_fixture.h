/*
 * Shared helpers for the headless tests. A test makes a TemporaryDirectory, has scripted_host
 * write a key script into it and build a host that reads it, then drains a PcKeyboard with
 * take_all and compares the result with keystrokes built by ks. The directory has to outlive the
 * host, which can write its final picture there when destroyed.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "keyboard/pc_keyboard.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/key_script.h"

namespace zembriol::testing {

// A directory of its own for one test, removed at the end.
class TemporaryDirectory {
public:
    TemporaryDirectory()
    {
        // mkdtemp replaces the six X characters in place, so it needs a writable string rather
        // than the path itself.
        auto pattern = (std::filesystem::temp_directory_path() / "zembriol-headless-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~TemporaryDirectory()
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    // A copy would remove the same directory a second time, perhaps while the other is still in
    // use.
    TemporaryDirectory(TemporaryDirectory const&) = delete;
    TemporaryDirectory& operator=(TemporaryDirectory const&) = delete;

    std::filesystem::path const& path() const { return m_path; }
    std::string file(std::string const& name) const { return (m_path / name).string(); }

    void write(std::string const& name, std::string const& text) const
    {
        std::ofstream out(m_path / name, std::ios::binary);
        out << text;
    }

    std::optional<std::string> read(std::string const& name) const
    {
        std::ifstream in(m_path / name, std::ios::binary);
        // Lets a test tell a file that was not written from an empty one.
        if (!in)
            return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path m_path;
};

// A headless host running the given key script, its pictures going to
// DIRECTORY/snaps.
inline std::unique_ptr<HostBase> scripted_host(
    TemporaryDirectory const& directory, std::string const& script, HostBase::Options options = {})
{
    // The script has to be on disk first, because the host reads it while being made.
    directory.write("keys.txt", script);
    return make_headless_host(std::move(options), { directory.file("keys.txt"), directory.file("snaps") });
}

// Every keystroke queued now, oldest first.
inline std::vector<Keystroke> take_all(PcKeyboard& keyboard)
{
    std::vector<Keystroke> keys;
    while (auto key = keyboard.take_keystroke())
        keys.push_back(*key);
    return keys;
}

inline Keystroke ks(int character, int scan_code)
{
    return { static_cast<std::uint8_t>(character), static_cast<std::uint8_t>(scan_code) };
}

}
