// The terminal display's input decoder fed arbitrary bytes: escape
// sequences cut anywhere, UTF-8 whole and broken, the kitty keyboard
// protocol, the replies to the start-up queries. Bytes that arrive in pieces
// must give the same events as the same bytes in one piece, every event
// names a real key, and nothing stays pending after the timeout's flush.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz_checks.h"
#include "platform/terminal/terminal_input.h"

namespace {

using zembriol::TerminalEvent;
using zembriol::TerminalInputDecoder;
using zembriol::fuzzing::require;

void add(std::vector<TerminalEvent>& all, std::vector<TerminalEvent> const& more)
{
    all.insert(all.end(), more.begin(), more.end());
}

TerminalInputDecoder decoder_for(std::uint8_t mode)
{
    TerminalInputDecoder decoder;
    decoder.set_kitty_events((mode & 1) != 0);
    decoder.expect_cursor_position((mode & 2) != 0);
    return decoder;
}

std::vector<TerminalEvent> finish(TerminalInputDecoder& decoder, std::vector<TerminalEvent> events)
{
    add(events, decoder.flush());
    require(!decoder.pending());
    return events;
}

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size < 2)
        return 0;
    std::uint8_t const mode = data[0];
    std::uint8_t const cuts = data[1];  // bit i: a cut after every (i + 1)-th byte
    std::string_view const bytes { reinterpret_cast<char const*>(data) + 2, size - 2 };

    auto whole_decoder = decoder_for(mode);
    auto const whole = finish(whole_decoder, whole_decoder.feed(bytes));

    auto pieces_decoder = decoder_for(mode);
    std::vector<TerminalEvent> pieces;
    std::size_t start = 0;
    for (std::size_t i = 1; i <= bytes.size(); ++i) {
        bool cut = i == bytes.size();
        for (int bit = 0; bit < 8; ++bit)
            cut = cut || ((cuts >> bit) & 1 && i % static_cast<std::size_t>(bit + 2) == 0);
        if (cut) {
            add(pieces, pieces_decoder.feed(bytes.substr(start, i - start)));
            start = i;
        }
    }
    pieces = finish(pieces_decoder, std::move(pieces));

    require(pieces == whole);
    for (auto const& event : whole)
        require(static_cast<int>(event.key) <= static_cast<int>(zembriol::PcKey::RAlt));
    return 0;
}
