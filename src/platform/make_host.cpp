#include "platform/make_host.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "platform/display_choice.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/key_script.h"
#include "platform/terminal/terminal_host.h"
#include "platform/window/window_host.h"

namespace zembriol {

namespace {

// A setting the user got wrong: the program does not start.
constexpr int bad_setting_status = 2;

std::string environment_value(char const* name)
{
    char const* value = std::getenv(name);
    return value ? value : "";
}

[[noreturn]] void refuse_to_start(std::string const& message)
{
    std::fprintf(stderr, "zembriol: %s\n", message.c_str());
    std::exit(bad_setting_status);
}

DisplayKind chosen_display()
{
    auto const asked = environment_value("ZEMBRIOL_DISPLAY");
    if (asked.empty())
        return default_display(isatty(0) == 1, isatty(1) == 1, window_display_available);
    auto const kind = display_named(asked);
    if (!kind)
        refuse_to_start("ZEMBRIOL_DISPLAY is \"" + asked + "\"; it must be window, terminal or headless");
    return *kind;
}

std::unique_ptr<HostBase> make_headless(HostBase::Options options)
{
    HeadlessSettings settings { environment_value("ZEMBRIOL_KEYS"), environment_value("ZEMBRIOL_SNAPSHOTS") };
    try {
        return make_headless_host(std::move(options), std::move(settings));
    } catch (KeyScriptError const& error) {
        refuse_to_start(error.what());
    }
}

}

TextMode read_text_mode()
{
    char const* value = std::getenv("ZEMBRIOL_TEXT");
    return text_mode_named(value ? std::optional<std::string>(value) : std::nullopt);
}

std::unique_ptr<HostBase> make_host_from_environment() { return make_host_from_environment(read_text_mode()); }

std::unique_ptr<HostBase> make_host_from_environment(TextMode text)
{
    HostBase::Options options;
    options.printer_path = environment_value("ZEMBRIOL_PRINTER");
    options.text = text;

    auto const kind = chosen_display();
    std::unique_ptr<HostBase> host;
    if (kind == DisplayKind::window)
        host = make_window_host(options);
    else if (kind == DisplayKind::terminal)
        host = make_terminal_host(options);
    if (host)
        return host;
    if (kind != DisplayKind::headless)
        std::fprintf(
            stderr, "zembriol: the %s display cannot be opened; using the headless display\n", display_name(kind));
    return make_headless(std::move(options));
}

}
