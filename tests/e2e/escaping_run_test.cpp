// No control byte from outside the program reaches the terminal: every
// message that shows an outside value (a path, a directive, a key name, a
// character of the input, the NO87 value) shows it escaped.
#include "e2e_support.h"
#include "shell_run.h"

#include <algorithm>
#include <csignal>

namespace zembriol::testing {
namespace {

// The injected text: a window title, the alternate screen left, a screen
// cleared and a forged line.
constexpr char const* hostile = "\\e]0;PWNED\\a\\e[?1049l\\e[2J\\nforged";

bool only_line_ends(std::string const& text)
{
    return std::none_of(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 32 && c != '\n'; });
}

TEST(EscapingRun, MessagesShowOutsideValuesEscaped)
{
    struct Case {
        char const* channel;
        std::string command;  // with `v` holding the hostile text; standard error is read (through a pipe, which
                              // a file-size limit spares)
        char const* message;  // a part of the message it gives
    };
    Case const cases[] = {
        { "key script directive", "printf '%s\\n' \"$v\" > keys; z ZEMBRIOL_KEYS=keys < /dev/null",
            "unknown directive \"\\x1b]0;PWNED" },
        { "key script path", "printf 'key Nokey\\n' > \"$v\"; z ZEMBRIOL_KEYS=\"$v\" < /dev/null",
            "ZEMBRIOL_KEYS: \\x1b]0;PWNED" },
        { "key name", "printf 'key %s\\n' \"$v\" > keys; z ZEMBRIOL_KEYS=keys < /dev/null",
            "unknown key name \"\\x1b]0;PWNED" },
        { "unwritten log rows", "(ulimit -f 0; printf ' 1\\r1\\r1\\r  X\\r' | z ZEMBRIOL_LOG=\"$v\" > /dev/null)",
            "could not be written to \"\\x1b]0;PWNED" },
        { "picture", "mkdir \"$v\"; (ulimit -f 0; z ZEMBRIOL_SNAPSHOTS=\"$v\" < /dev/null > /dev/null)",
            "cannot write the picture \"final\": \\x1b]0;PWNED" },
        { "input character", "printf ' \\302\\233' | z ZEMBRIOL_TEXT=unix > /dev/null", "U+009B (\\xc2\\x9b)" },
        { "refused setting", "z ZEMBRIOL_UNITS=\"$v\" < /dev/null", "ZEMBRIOL_UNITS is \"\\x1b]0;PWNED" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.channel);
        ScratchDirectory directory;
        auto const result = run_shell(
            directory.path(), std::string("v=$'") + hostile + "'\n{ " + c.command + "; } 2>&1 | cat > said\n");
        auto const said = file_text(directory / "said");
        EXPECT_TRUE(said.starts_with("zembriol: ")) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_TRUE(only_line_ends(said)) << said;
        EXPECT_NE(said.find(c.message), std::string::npos) << said;
    }
}

TEST(EscapingRun, TheNo87ValueReachesATerminalEscaped)
{
    BinaryRun run;
    run.environment
        = { { "ZEMBRIOL_DISPLAY", "terminal" }, { "TERM", "xterm-256color" }, { "NO87", "\x1b]0;PWNED\a\x1b[?1049l" } };
    run.snapshots = false;
    run.signal_when_waiting = SIGTERM;
    auto const result = run_binary(run);
    EXPECT_TRUE(ended_with(result, 128 + SIGTERM));
    EXPECT_NE(result.standard_output.find("\\x1b]0;PWNED\\x07\\x1b[?1049l"), std::string::npos);
    EXPECT_EQ(result.standard_output.find("\x1b]"), std::string::npos);  // no title, no other OSC
    EXPECT_EQ(result.standard_output.find('\a'), std::string::npos);
}

}
}
