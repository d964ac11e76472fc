/*
 * Turns settings into a display host, with the headless one as the fallback.
 * make_host_from_settings fills HostBase::Options, has chosen_display pick a kind, and hands the
 * options to that kind's factory; a null result leads to a message on stderr and make_headless.
 * Values rejected here are thrown as BadSetting, so a mistake in a setting stops the start, while
 * a display that merely fails to open does not. One WindowLoader serves both the choice and the
 * making of a window.
 */
#include "platform/make_host.h"

#include <cstdio>
#include <unistd.h>

#include "ground/bad_setting.h"
#include "ground/environment.h"
#include "ground/setting_choice.h"
#include "platform/display_choice.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/key_script.h"
#include "platform/shared/printer_file.h"
#include "platform/shared/snapshot.h"
#include "platform/shared/window_environment.h"
#include "platform/terminal/terminal_host.h"
#include "platform/text/text_host.h"
#include "platform/window/page_layout.h"
#include "platform/window_loader.h"

namespace zembriol {

namespace {

// Unset and set to nothing both come out as an empty string, so callers cannot tell them apart.
std::string setting_value(Settings const& settings, char const* name) { return settings.value(name).value_or(""); }

// A window can be shown when its module loads and a real display opens;
// with nothing to show one on, the module is not loaded at all.
bool window_available(WindowLoader& loader)
{
    if (!window_environment_present())
        return false;
    auto const* const module = loader.module();
    return module && module->available();
}

DisplayKind chosen_display(Settings const& settings, WindowLoader& loader)
{
    auto const asked = setting_value(settings, "ZEMBRIOL_DISPLAY");
    // The window check goes in as a callback, which leaves default_display to decide whether the
    // module is loaded at all.
    if (asked.empty())
        return default_display(isatty(0) == 1, isatty(1) == 1, terminal_type_usable(setting_value(settings, "TERM")),
            [&loader] { return window_available(loader); });
    auto const kind = display_named(asked);
    if (!kind)
        throw BadSetting(settings.name_of("ZEMBRIOL_DISPLAY"), asked, "window, terminal, text or headless");
    return *kind;
}

bool display_is_console(Settings const& settings)
{
    return choice_named<bool>(setting_value(settings, "ZEMBRIOL_CONSOLE"), settings.name_of("ZEMBRIOL_CONSOLE"),
        { "handles", false }, { "display", true },
        "handles (standard input and output are the console when they are terminals) or display (the display is "
        "the console whatever they are)");
}

std::unique_ptr<HostBase> make_headless(HostBase::Options options)
{
    auto const& settings = options.settings;
    HeadlessSettings headless { setting_value(settings, "ZEMBRIOL_KEYS"),
        setting_value(settings, "ZEMBRIOL_SNAPSHOTS") };
    check_snapshot_directory(settings.name_of("ZEMBRIOL_SNAPSHOTS"), headless.snapshot_directory);
    // Copied before options is moved from, because settings refers into it and the handler below
    // still needs the name.
    auto const keys_setting = settings.name_of("ZEMBRIOL_KEYS");
    try {
        return make_headless_host(std::move(options), std::move(headless));
    } catch (KeyScriptError const& error) {
        // A script error becomes a BadSetting with the setting's name in front of the script's own
        // message, so callers meet the same type as for other bad values.
        throw BadSetting(keys_setting + ": " + error.what());
    }
}

// A terminal that cannot show the page (TERM dumb or unset): asked for by
// name, that is a bad setting; chosen by default, the headless display
// stands in, as for a window that cannot be opened.
bool terminal_unusable(Settings const& settings, bool asked)
{
    auto const type = setting_value(settings, "TERM");
    if (terminal_type_usable(type))
        return false;
    if (asked)
        throw BadSetting("TERM", type,
            "a terminal that can show the page (not dumb) for " + settings.name_of("ZEMBRIOL_DISPLAY") + "=terminal");
    std::fprintf(stderr, "zembriol: the terminal (TERM=%s) cannot show the page; using the headless display\n",
        type.empty() ? "unset" : shown_value(type).c_str());
    return true;
}

}

TextMode read_text_mode(Settings const& settings)
{
    return text_mode_named(settings.value("ZEMBRIOL_TEXT"), settings.name_of("ZEMBRIOL_TEXT"));
}

// Checked whatever the display, so that a wrong value is reported the same everywhere.
WindowScale read_window_scale(Settings const& settings)
{
    auto const asked = setting_value(settings, "ZEMBRIOL_SCALE");
    auto const scale = window_scale_named(asked);
    if (!scale)
        throw BadSetting(settings.name_of("ZEMBRIOL_SCALE"), asked, "whole or fit");
    return *scale;
}

std::unique_ptr<HostBase> make_host_from_environment()
{
    return make_host_from_settings({}, read_text_mode({}), read_window_scale({}));
}

std::unique_ptr<HostBase> make_host_from_settings(
    Settings const& settings, TextMode text, WindowScale scale, std::function<IndexedImage()> const& window_icon)
{
    HostBase::Options options;
    options.printer_path = setting_value(settings, "ZEMBRIOL_PRINTER");
    // Opened before a display is chosen, so that whichever host is made receives it; a null result
    // leaves the opening to the first printed byte.
    options.printer = open_printer_at_start(settings.name_of("ZEMBRIOL_PRINTER"), options.printer_path);
    options.text = text;
    options.display_is_console = display_is_console(settings);
    options.settings = settings;

    // Remembered because chosen_display returns the same kind for a choice by name and one by
    // default, and terminal_unusable throws for the first but falls back for the second.
    bool const asked = !setting_value(settings, "ZEMBRIOL_DISPLAY").empty();
    WindowLoader loader;
    auto const kind = chosen_display(settings, loader);
    std::unique_ptr<HostBase> host;
    if (kind == DisplayKind::window) {
        auto const* const module = loader.module();
        // A window asked for by name gets here without window_available having run, so the module
        // may turn out not to load.
        if (!module)
            throw BadSetting(settings.name_of("ZEMBRIOL_DISPLAY")
                + "=window: the window display cannot be loaded: " + loader.problem());
        // The options are passed without std::move, since a null host leaves them needed by
        // make_headless at the end.
        host = module->make_host(options, window_icon ? window_icon() : IndexedImage {}, scale);
    } else if (kind == DisplayKind::text)
        host = make_text_host(options);
    else if (kind == DisplayKind::terminal) {
        // With standard output redirected only the keys come from it.
        if (isatty(1) == 1 && terminal_unusable(settings, asked))
            return make_headless(std::move(options));
        host = make_terminal_host(options);
    }
    if (host)
        return host;
    // Reached without a host: either headless was chosen, which needs no message, or the chosen
    // display could not be made.
    if (kind != DisplayKind::headless)
        std::fprintf(
            stderr, "zembriol: the %s display cannot be opened; using the headless display\n", display_name(kind));
    return make_headless(std::move(options));
}

}
