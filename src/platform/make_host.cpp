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
#include "platform/window/window_host.h"

namespace zembriol {

namespace {

std::string environment_value(char const* name) { return environment_variable(name).value_or(""); }

DisplayKind chosen_display()
{
    auto const asked = environment_value("ZEMBRIOL_DISPLAY");
    if (asked.empty())
        return default_display(isatty(0) == 1, isatty(1) == 1, window_display_available);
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

// Checked whatever the display, so that a wrong value is reported the same everywhere.
WindowScale read_window_scale()
{
    auto const asked = environment_value("ZEMBRIOL_SCALE");
    auto const scale = window_scale_named(asked);
    if (!scale)
        throw BadSetting("ZEMBRIOL_SCALE", asked, "whole or fit");
    return *scale;
}

TextMode read_text_mode() { return text_mode_named(environment_variable("ZEMBRIOL_TEXT")); }

std::unique_ptr<HostBase> make_host_from_environment()
{
    return make_host_from_environment(read_text_mode(), read_window_scale());
}

std::unique_ptr<HostBase> make_host_from_environment(
    TextMode text, WindowScale scale, std::function<IndexedImage()> const& window_icon)
{
    HostBase::Options options;
    options.printer_path = environment_value("ZEMBRIOL_PRINTER");
    check_printer_file("ZEMBRIOL_PRINTER", options.printer_path);
    options.text = text;

    bool const asked = !environment_value("ZEMBRIOL_DISPLAY").empty();
    auto const kind = chosen_display();
    std::unique_ptr<HostBase> host;
    if (kind == DisplayKind::window)
        host = make_window_host(options, window_icon ? window_icon() : IndexedImage {}, scale);
    else if (kind == DisplayKind::terminal) {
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
