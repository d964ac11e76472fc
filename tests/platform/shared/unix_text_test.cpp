// The Unix text of the standard handles and the printer file: the codec,
// and the printer file of a host that speaks it.
#include "platform/headless/headless_fixture.h"

#include "ground/bad_setting.h"
#include "ground/input_text_error.h"
#include "platform/shared/unix_text.h"

namespace zembriol::testing {
namespace {

// Runs a whole input through a fresh decoder, one byte at a time as the host would meet it. Input
// that the code page cannot hold throws InputTextError out of here.
std::string decode(std::string_view bytes)
{
    UnixTextDecoder decoder;
    std::string out;
    for (char byte : bytes) {
        // No code comes back while a character is incomplete: the two bytes of U+00E9 yield one
        // code, 0x82.
        if (auto code = decoder.feed(static_cast<std::uint8_t>(byte)))
            out += static_cast<char>(*code);
    }
    // Only the end of the input shows that a sequence was cut off, so "\xE2\x82" is refused here
    // and not in feed.
    decoder.finish();
    return out;
}

TEST(UnixText, OutputIsUtf8WithLfLineEnds)
{
    struct Case {
        std::string cp437;
        std::string unix_text;
    };
    Case const cases[] = {
        { "lb / in\xFD\r\n", "lb / in\u00B2\n" },
        { "a\r\n\r\nb", "a\n\nb" },
        { "\xB0\xB1\xDB\xE1\xFF\x80", "\u2591\u2592\u2588\u00DF\u00A0\u00C7" },
        { "tab\there\a", "tab\there\a" },  // control codes go as they are
        { "lone\rcr", "lone\rcr" },
    };
    for (auto const& c : cases) {
        UnixTextEncoder encoder;
        auto text = encoder.encode(c.cp437);
        // A CR at the end of a piece is held back, as an LF may follow; finish lets it out.
        text += encoder.finish();
        EXPECT_EQ(text, c.unix_text) << c.cp437;
    }
    // A CR LF split between two writes is still one line end.
    UnixTextEncoder encoder;
    // "x\r" gives only "x". The LF that opens the next piece completes the pair as one "\n", and
    // the last CR, with nothing after it, comes from finish.
    auto text = encoder.encode("x\r");
    text += encoder.encode("\ny\r");
    text += encoder.finish();
    EXPECT_EQ(text, "x\ny\r");
}

TEST(UnixText, InputLineEndsAndCharactersBecomeTheProgramsBytes)
{
    EXPECT_EQ(decode(" 1\n60000\n"), " 1\r60000\r");
    // CR LF, a lone CR and a lone LF each become one CR, while two LFs in a row stay two line
    // ends.
    EXPECT_EQ(decode("a\r\nb\rc\n\n"), "a\rb\rc\r\r");
    EXPECT_EQ(decode("\u00E9t\u00E9 \u00B2 \u2591"), "\x82t\x82 \xFD \xB0");
    EXPECT_EQ(decode("\x1b\x08\t"), "\x1b\x08\t");
}

TEST(UnixText, InputTheCodePageCannotHoldIsRefusedWithItsLine)
{
    struct Case {
        std::string bytes;
        std::string named;
    };
    Case const cases[] = {
        { "1\n2\n3\u20AC\n", "U+20AC" }, { "1\n\xFF", "line 2" }, { "\xC3(", "malformed" },
        { "ok\n\xE2\x82", "unfinished" }, { "\u263A", "U+263A" },  // a pictured control code is not its control
    };
    for (auto const& c : cases) {
        // ADD_FAILURE neither throws nor returns, so a wrongly accepted case is reported and the
        // remaining ones still run.
        try {
            decode(c.bytes);
            ADD_FAILURE() << "accepted " << c.bytes;
        } catch (InputTextError const& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
    }
}

TEST(UnixText, SettingAcceptsDosAndUnixOnly)
{
    // Unset and empty both mean dos, and letter case does not matter; other words are refused
    // rather than taken as the default.
    EXPECT_EQ(text_mode_named(std::nullopt), TextMode::dos);
    EXPECT_EQ(text_mode_named(""), TextMode::dos);
    EXPECT_EQ(text_mode_named("dos"), TextMode::dos);
    EXPECT_EQ(text_mode_named("unix"), TextMode::unix_tools);
    EXPECT_EQ(text_mode_named("UNIX"), TextMode::unix_tools);
    EXPECT_EQ(text_mode_named("Dos"), TextMode::dos);
    EXPECT_THROW(text_mode_named("lf"), BadSetting);
}

TEST(UnixText, ThePrinterFileGetsUtf8Lines)
{
    TemporaryDirectory directory;
    HostBase::Options options;
    options.printer_path = directory.file("printer");
    options.text = TextMode::unix_tools;
    {
        auto host = make_headless_host(options, {});
        // The bytes go in one call each, so the CR and LF arrive separately and must still become
        // one "\n" in the file.
        for (std::uint8_t byte : std::string_view("in\xFD\r\n\xB0"))
            EXPECT_TRUE(host->write_printer(byte));
        EXPECT_EQ(directory.read("printer"), "in\u00B2\n\u2591");
    }
}

}
}
