#include "platform/make_host.h"

#include <cstdio>
#include <unistd.h>

#include "ground/bad_setting.h"
#include "ground/environment.h"
#include "platform/display_choice.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/key_script.h"
#include "platform/shared/printer_file.h"
#include "platform/terminal/terminal_host.h"
#include "platform/window_loader.h"

namespace zembriol {

namespace {

std::string environment_value(char const* name) { return environment_variable(name).value_or(""); }

// A window can be shown when its module loads and a real display opens.
bool window_available(WindowLoader& loader)
{
    auto const* const module = loader.module();
    return module && module->available();
}

DisplayKind chosen_display(WindowLoader& loader)
{
    auto const asked = environment_value("ZEMBRIOL_DISPLAY");
    if (asked.empty())
        return default_display(isatty(0) == 1, isatty(1) == 1, [&loader] { return window_available(loader); });
    auto const kind = display_named(asked);
    if (!kind)
        throw BadSetting("ZEMBRIOL_DISPLAY", asked, "window, terminal or headless");
    return *kind;
}

std::unique_ptr<HostBase> make_headless(HostBase::Options options)
{
    HeadlessSettings settings { environment_value("ZEMBRIOL_KEYS"), environment_value("ZEMBRIOL_SNAPSHOTS") };
    try {
        return make_headless_host(std::move(options), std::move(settings));
    } catch (KeyScriptError const& error) {
        throw BadSetting(std::string("ZEMBRIOL_KEYS: ") + error.what());
    }
}

// A terminal that cannot show the page (TERM dumb or unset): asked for by
// name, that is a bad setting; chosen by default, the headless display
// stands in, as for a window that cannot be opened.
bool terminal_unusable(bool asked)
{
    auto const type = environment_value("TERM");
    if (terminal_type_usable(type))
        return false;
    if (asked)
        throw BadSetting("TERM", type, "a terminal that can show the page (not dumb) for ZEMBRIOL_DISPLAY=terminal");
    std::fprintf(stderr, "zembriol: the terminal (TERM=%s) cannot show the page; using the headless display\n",
        type.empty() ? "unset" : shown_value(type).c_str());
    return true;
}

}

TextMode read_text_mode() { return text_mode_named(environment_variable("ZEMBRIOL_TEXT")); }

std::unique_ptr<HostBase> make_host_from_environment() { return make_host_from_environment(read_text_mode()); }

std::unique_ptr<HostBase> make_host_from_environment(TextMode text, std::function<IndexedImage()> const& window_icon)
{
    HostBase::Options options;
    options.printer_path = environment_value("ZEMBRIOL_PRINTER");
    check_printer_file("ZEMBRIOL_PRINTER", options.printer_path);
    options.text = text;

    bool const asked = !environment_value("ZEMBRIOL_DISPLAY").empty();
    WindowLoader loader;
    auto const kind = chosen_display(loader);
    std::unique_ptr<HostBase> host;
    if (kind == DisplayKind::window) {
        auto const* const module = loader.module();
        if (!module)
            throw BadSetting("ZEMBRIOL_DISPLAY=window: the window display cannot be loaded: " + loader.problem());
        host = module->make_host(options, window_icon ? window_icon() : IndexedImage {});
    } else if (kind == DisplayKind::terminal) {
        // With standard output redirected only the keys come from it.
        if (isatty(1) == 1 && terminal_unusable(asked))
            return make_headless(std::move(options));
        host = make_terminal_host(options);
    }
    if (host)
        return host;
    if (kind != DisplayKind::headless)
        std::fprintf(
            stderr, "zembriol: the %s display cannot be opened; using the headless display\n", display_name(kind));
    return make_headless(std::move(options));
}

}
