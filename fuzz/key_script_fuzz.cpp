// Key scripts come from users: any text must either parse into key events
// of real keys, waits and plain snapshot names, or be refused with a
// KeyScriptError that names the line. Nothing else may happen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/headless/key_script.h"
#include "platform/shared/plain_file_name.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string_view text { reinterpret_cast<char const*>(data), size };
    try {
        auto const script = zembriol::parse_key_script(text, "fuzz.keys");
        for (auto const& line : script) {
            if (line.kind == zembriol::KeyScriptLine::Kind::snap && !zembriol::is_plain_file_name(line.snapshot_name))
                std::abort();
            if (line.delay.count() < 0)
                std::abort();
            for (auto const& action : line.actions) {
                if (static_cast<int>(action.key) > static_cast<int>(zembriol::PcKey::RAlt))
                    std::abort();
            }
        }
    } catch (zembriol::KeyScriptError const&) {
    }
    return 0;
}
