// Bracketed paste in the terminal display: the decoder's paste event, and
// a long paste typed into a line through the pseudo-terminal.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "console/console.h"
#include "console/keyboard.h"
#include "console/machine.h"
#include "input/line_input.h"
#include "keyboard/paste_typing.h"
#include "platform/terminal/terminal_host.h"
#include "platform/terminal/terminal_input.h"
#include "virtual_terminal.h"

namespace zembriol {
namespace {

using testing::VirtualTerminal;
using namespace std::chrono_literals;

// Keeps the texts in order of arrival and passes over other events, so callers that care about
// keys around a paste check the events themselves.
std::vector<std::string> pastes_of(std::vector<TerminalEvent> const& events)
{
    std::vector<std::string> pastes;
    for (auto const& event : events) {
        if (event.kind == TerminalEvent::Kind::paste)
            pastes.push_back(event.text);
    }
    return pastes;
}

TEST(TerminalPaste, TheBracketedTextIsOneEventWhateverItHolds)
{
    TerminalInputDecoder decoder;
    // The pasted text holds an arrow sequence, an Enter and a Ctrl+C. Three events in all prove
    // that none of them was decoded as a key.
    auto events = decoder.feed("a\x1b[200~x\x1b[A\r\x03y\x1b[201~b");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].key, PcKey::A);
    EXPECT_EQ(pastes_of(events), std::vector<std::string> { "x\x1b[A\r\x03y" });
    EXPECT_EQ(events[2].key, PcKey::B);
}

TEST(TerminalPaste, APasteSplitAcrossReadsWaitsForItsEndWithoutATimeout)
{
    TerminalInputDecoder decoder;
    std::string const bytes = "\x1b[200~12345\x1b[201~";
    std::vector<TerminalEvent> events;
    // One byte per feed is the hardest split, as both brackets are cut at every position. The
    // opening sequence is six bytes, so it is complete at index 5.
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        auto more = decoder.feed(bytes.substr(at, 1));
        events.insert(events.end(), more.begin(), more.end());
        // Once the paste has begun nothing waits for the Esc timeout, not
        // even the ESC of its closing sequence.
        if (at >= 5) {
            EXPECT_FALSE(decoder.pending()) << "after byte " << at;
        }
    }
    EXPECT_EQ(pastes_of(events), std::vector<std::string> { "12345" });
    EXPECT_FALSE(decoder.pending());
}

// Each z types one keystroke, so the 100,000 sent can be counted against longest_paste. The paste
// must come out in the middle of the stream, holding exactly that many keystrokes.
TEST(TerminalPaste, AnEndlessPasteIsHandedOnAtTheCutAndTheRestDropped)
{
    TerminalInputDecoder decoder;
    decoder.feed("\x1b[200~");
    std::vector<std::string> pastes;
    for (int block = 0; block < 100; ++block) {
        auto const more = pastes_of(decoder.feed(std::string(1000, 'z')));
        pastes.insert(pastes.end(), more.begin(), more.end());
    }
    ASSERT_EQ(pastes.size(), 1u);  // at the cut, not at the end
    EXPECT_EQ(keystrokes_of_paste(pastes[0]).size(), longest_paste);
    EXPECT_LT(pastes[0].size(), longest_paste + 1000);
    // The cut does not end the paste: this z is still swallowed, and only after the closing
    // sequence is "a" a key again.
    auto const events = decoder.feed("z\x1b[201~a");
    EXPECT_TRUE(pastes_of(events).empty());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].key, PcKey::A);
}

TEST(TerminalPaste, CharactersThatTypeNothingDoNotCountTowardsTheCut)
{
    TerminalInputDecoder decoder;
    // The string is built from a count because a literal would end at its first zero byte. The
    // 50,000 zeros type nothing, so the "5" behind them must still be reached.
    auto const pastes = pastes_of(decoder.feed("\x1b[200~" + std::string(50000, '\0') + "5\x1b[201~"));
    ASSERT_EQ(pastes.size(), 1u);
    EXPECT_EQ(keystrokes_of_paste(pastes[0]), (std::vector<Keystroke> { { '5', 0x06 } }));
}

TEST(TerminalPaste, APasteWithoutItsClosingSequenceEndsAtTheCallersSilence)
{
    TerminalInputDecoder decoder;
    // The last four bytes are the start of a closing sequence that never completes. While the
    // paste is open they are held back without being pending.
    EXPECT_TRUE(decoder.feed("\x1b[200~1\r\x1b[20").empty());
    EXPECT_TRUE(decoder.in_paste());
    EXPECT_FALSE(decoder.pending());  // the Esc timeout does not end it
    // flush ends the paste as well, and the half-finished closing sequence is handed on as text,
    // so no byte is lost.
    EXPECT_EQ(pastes_of(decoder.flush()), std::vector<std::string> { "1\r\x1b[20" });
    EXPECT_FALSE(decoder.in_paste());
    auto const events = decoder.feed("\x03");  // Ctrl+C is a key again
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, TerminalEvent::Kind::key);
    EXPECT_TRUE(events[0].modifiers.ctrl);
}

TEST(TerminalPaste, TwoHundredCharactersArriveInAnEditedLineInOrderWithoutABell)
{
    VirtualTerminal terminal({});
    HostBase::Options options;
    options.standard_input_fd = terminal.slave_fd();
    options.standard_output_fd = terminal.slave_fd();
    auto host = make_terminal_host(options);
    ASSERT_TRUE(host);
    // The paste may be typed only once the display has asked for brackets; this also shows that it
    // does ask.
    EXPECT_TRUE(
        VirtualTerminal::eventually([&] { return terminal.received().find("\x1b[?2004h") != std::string::npos; }));

    auto console = std::make_unique<Console>(*host);
    PcKeyboard keys;
    Keyboard keyboard(*host, *console, keys);
    keyboard.install_keyboard_hook();
    console->set_screen_mode(12);
    Machine machine { *host, *console, keyboard };

    std::string text;
    // The pattern is 67 characters long with no character repeated inside it, so a lost or swapped
    // character changes the line. 200 characters are two full rounds and 66 more.
    for (int i = 0; i < 200; ++i)
        text += "0123456789.abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ,;-"[i % 67];
    terminal.type("\x1b[200~" + text + "\x1b[201~");
    // Enter follows outside the brackets. It must queue behind the whole paste, or edit_line would
    // return a shortened line.
    terminal.type("\r");
    auto const line = edit_line(machine);
    EXPECT_EQ(line, text);
    keyboard.remove_hooks();
    host->restore_startup_display();
    EXPECT_TRUE(
        VirtualTerminal::eventually([&] { return terminal.received().find("\x1b[?2004l") != std::string::npos; }));
    // Checked last, once the sequence that switches brackets off has arrived, so the output of the
    // whole edit is in. On a PC a bell tells of a key that found no room in the buffer.
    EXPECT_EQ(terminal.received().find('\a'), std::string::npos);
}

}
}
