#include "platform/web/web_bridge.h"

#include <emscripten.h>

#include <array>
#include <utility>

// The page side of each call lives in web_shell.html, as Module.zembriol.
// clang-format off
// The one suspending import (the build instruments only what can reach
// it): with turn 0, a wait for the page's next key event or the time;
// with 1, one turn of the browser's event loop whatever the queue holds;
// with 2, until the next frame is drawn (a hidden tab draws none: there,
// one turn, and at most 100 ms should the tab be hidden meanwhile).
EM_ASYNC_JS(void, zembriol_wait, (double milliseconds, int turn), {
    if (turn === 2 && !document.hidden)
        await new Promise((resolve) => {
            requestAnimationFrame(() => setTimeout(resolve, 0));
            setTimeout(resolve, 100);
        });
    else if (turn)
        await new Promise((resolve) => setTimeout(resolve, 0));
    else
        await Module.zembriol.wait(milliseconds);
});

// The event is kept until its text is fetched: a paste can be long.
EM_JS(int, zembriol_next_key_event, (char* code, int code_size, int* numbers), {
    const event = Module.zembriol.takeKeyEvent();
    Module.zembriol.taken = event;
    if (!event)
        return 0;
    stringToUTF8(event.code || "", code, code_size);
    HEAP32[numbers >> 2] = event.x || 0;
    HEAP32[(numbers >> 2) + 1] = event.y || 0;
    HEAP32[(numbers >> 2) + 2] = event.clicks || 0;
    HEAP32[(numbers >> 2) + 3] = lengthBytesUTF8(event.text || "");
    return event.kind;
});

EM_JS(void, zembriol_taken_text, (char* text, int size), {
    stringToUTF8((Module.zembriol.taken && Module.zembriol.taken.text) || "", text, size);
});

EM_JS(void, zembriol_copy_text, (char const* text, int length), {
    Module.zembriol.copyText(UTF8ToString(text, length));
});

EM_JS(void, zembriol_present, (std::uint8_t const* rgba), {
    const pixels = rgba ? new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 480 * 4) : null;
    Module.zembriol.present(pixels ? new ImageData(pixels, 640, 480) : null);
});

EM_JS(void, zembriol_beep, (), {
    Module.zembriol.beep();
});

EM_JS(void, zembriol_offer_text, (char const* id, int id_length, char const* label, int label_length,
                                  char const* file_name, int file_name_length, char const* bytes, int length), {
    Module.zembriol.offerText(UTF8ToString(id, id_length), UTF8ToString(label, label_length),
        UTF8ToString(file_name, file_name_length), HEAPU8.slice(bytes, bytes + length));
});

EM_JS(void, zembriol_program_ended, (int status), {
    Module.zembriol.programEnded(status);
});
// clang-format on

namespace zembriol::web {

namespace {

int size_of(std::string_view text) { return static_cast<int>(text.size()); }

}

void wait(double milliseconds) { zembriol_wait(milliseconds, 0); }
void yield_to_page() { zembriol_wait(0, 1); }
void yield_until_drawn() { zembriol_wait(0, 2); }

KeyEvent next_key_event()
{
    // The page never hands over longer key names than this.
    std::array<char, 64> code {};
    std::array<int, 4> numbers {};
    int const kind = zembriol_next_key_event(code.data(), static_cast<int>(code.size()), numbers.data());
    if (kind <= 0 || kind > static_cast<int>(KeyEvent::Kind::mouse_up))
        return {};
    std::string text(static_cast<std::size_t>(numbers[3]) + 1, '\0');
    zembriol_taken_text(text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(numbers[3]));
    return { static_cast<KeyEvent::Kind>(kind), code.data(), std::move(text), numbers[0], numbers[1], numbers[2] };
}

double now_milliseconds() { return emscripten_get_now(); }
void present(std::uint8_t const* rgba) { zembriol_present(rgba); }
void beep() { zembriol_beep(); }

void offer_text(std::string_view id, std::string_view label, std::string_view file_name, std::string_view bytes)
{
    zembriol_offer_text(id.data(), size_of(id), label.data(), size_of(label), file_name.data(), size_of(file_name),
        bytes.data(), size_of(bytes));
}

void program_ended(int status) { zembriol_program_ended(status); }

void copy_text(std::string const& utf8) { zembriol_copy_text(utf8.data(), size_of(utf8)); }

}
