#include "platform/window/x_selection.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <optional>
#include <poll.h>

namespace zembriol {

namespace {

using Clock = std::chrono::steady_clock;

// How long the owner may take to answer, and to send each further part.
constexpr std::chrono::milliseconds patience { 3000 };

// A connection to the window's X display with a small window of its own
// that receives the selection, so that SDL's event loop sees none of it.
class SelectionConnection {
public:
    explicit SelectionConnection(SDL_Window* window)
    {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!window || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
            return;
        m_display = XOpenDisplay(DisplayString(info.info.x11.display));
        if (!m_display)
            return;
        m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(m_display, m_window, PropertyChangeMask);
        // The property of this little window that a selection is delivered to.
        m_property = XInternAtom(m_display, "ZembriolPaste", False);
    }
    ~SelectionConnection()
    {
        if (!m_display)
            return;
        XDestroyWindow(m_display, m_window);
        XCloseDisplay(m_display);
    }
    SelectionConnection(SelectionConnection const&) = delete;
    SelectionConnection& operator=(SelectionConnection const&) = delete;

    bool open() const { return m_display != nullptr; }
    Display* display() const { return m_display; }
    Window window() const { return m_window; }
    Atom property() const { return m_property; }

    // The next event of `type` for our window that `wanted` accepts, or
    // nullopt when none came in time.
    template <typename Wanted> std::optional<XEvent> next_event(int type, Wanted const& wanted)
    {
        auto const give_up = Clock::now() + patience;
        for (;;) {
            while (XPending(m_display) > 0) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == type && event.xany.window == m_window && wanted(event))
                    return event;
            }
            auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(give_up - Clock::now()).count();
            if (left <= 0)
                return std::nullopt;
            pollfd readable { ConnectionNumber(m_display), POLLIN, 0 };
            poll(&readable, 1, static_cast<int>(left));
        }
    }

private:
    Display* m_display { nullptr };
    Window m_window { 0 };
    Atom m_property { None };
};

struct Property {
    Atom type { None };
    std::string bytes;
};

// The whole property on our window, deleted once read (which, in the INCR
// protocol, asks the owner for the next part).
Property take_property(SelectionConnection& connection)
{
    Property property;
    long offset = 0;
    for (;;) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        constexpr long part = 1 << 20;  // in 32-bit units
        if (XGetWindowProperty(connection.display(), connection.window(), connection.property(), offset, part, False,
                AnyPropertyType, &type, &format, &count, &after, &data)
            != Success)
            break;
        property.type = type;
        auto const unit = format == 32 ? sizeof(long) : static_cast<std::size_t>(format / 8);
        if (data) {
            property.bytes.append(reinterpret_cast<char const*>(data), count * unit);
            XFree(data);
        }
        if (after == 0 || format == 0)
            break;
        offset += static_cast<long>(count * unit / 4);
    }
    XDeleteProperty(connection.display(), connection.window(), connection.property());
    XFlush(connection.display());
    return property;
}

// The parts of an INCR transfer until its empty last part, up to `limit`.
std::optional<std::string> take_parts(SelectionConnection& connection, std::size_t limit)
{
    std::string text;
    auto const new_value = [&connection](XEvent const& event) {
        return event.xproperty.atom == connection.property() && event.xproperty.state == PropertyNewValue;
    };
    for (;;) {
        if (!connection.next_event(PropertyNotify, new_value))
            return std::nullopt;
        auto const part = take_property(connection);
        if (part.bytes.empty() || text.size() >= limit)
            return text.substr(0, limit);
        text += part.bytes;
    }
}

}

SelectionText read_x_selection(SDL_Window* window, bool clipboard, std::size_t limit)
{
    SelectionConnection connection(window);
    if (!connection.open())
        return {};
    Display* display = connection.display();
    Atom const selection = clipboard ? XInternAtom(display, "CLIPBOARD", False) : XA_PRIMARY;
    if (XGetSelectionOwner(display, selection) == None)
        return { SelectionText::Outcome::none, {} };
    Atom const utf8 = XInternAtom(display, "UTF8_STRING", False);
    XConvertSelection(display, selection, utf8, connection.property(), connection.window(), CurrentTime);
    XFlush(display);
    auto const notified = connection.next_event(SelectionNotify, [](XEvent const&) { return true; });
    if (!notified || notified->xselection.property == None)
        return { SelectionText::Outcome::unreadable, {} };
    auto first = take_property(connection);
    if (first.type != XInternAtom(display, "INCR", False)) {
        first.bytes.resize(std::min(first.bytes.size(), limit));
        return { SelectionText::Outcome::read, std::move(first.bytes) };
    }
    auto parts = take_parts(connection, limit);
    if (!parts)
        return { SelectionText::Outcome::unreadable, {} };
    return { SelectionText::Outcome::read, std::move(*parts) };
}

}
