/*
 * Finds the window module by the running program's own folder, opens it with dlopen and hands out
 * the WindowDisplayModule that its entry function returns. The search runs once per loader:
 * success leaves the pointer in m_module, failure a reason in m_problem, and later calls repeat
 * that outcome.
 */
#include "platform/window_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <string_view>

namespace zembriol {

namespace {

// The folder of the running program, from /proc/self/exe (links followed).
std::string program_folder()
{
    std::array<char, 4096> path {};
    auto const length = readlink("/proc/self/exe", path.data(), path.size());
    // readlink cuts a long path without an error and adds no terminating null, so a length of 4096
    // counts as cut off.
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size())
        return {};
    std::string_view const program(path.data(), static_cast<std::size_t>(length));
    auto const slash = program.rfind('/');
    return slash == std::string_view::npos ? std::string {} : std::string(program.substr(0, slash));
}

using Entry = WindowDisplayModule const* (*)();

}

WindowDisplayModule const* WindowLoader::module()
{
    if (m_tried)
        return m_module;
    m_tried = true;
    auto const folder = program_folder();
    if (folder.empty()) {
        m_problem = "the program's own folder is not known";
        return nullptr;
    }
    void* handle = nullptr;
    for (char const* under : { "/../lib/zembriol/", "/lib/zembriol/" }) {
        auto const path = folder + under + window_module_file;
        // Only a path that is not found moves the search on; a module that is there but fails to
        // open ends it.
        if (access(path.c_str(), F_OK) != 0)
            continue;
        handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            char const* const why = dlerror();
            m_problem = why ? why : path + " cannot be opened";
            return nullptr;
        }
        break;
    }
    if (!handle) {
        m_problem = std::string(window_module_file) + " is not in " + folder + "/../lib/zembriol";
        return nullptr;
    }
    // POSIX gives dlsym's answer as an object pointer; a function is what it holds.
    auto const entry = reinterpret_cast<Entry>(dlsym(handle, window_module_entry));
    auto const* const found = entry ? entry() : nullptr;
    if (!found || std::string_view(found->build) != ZEMBRIOL_BUILD_ID) {
        m_problem = std::string(window_module_file) + " is not this program's window module";
        // The module may be closed only here, after the last look at found, which its code
        // supplied.
        dlclose(handle);
        return nullptr;
    }
    m_module = found;
    return m_module;
}

}
