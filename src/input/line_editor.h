#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "input/line_editor_keys.h"
#include "input/line_editor_screen.h"
#include "keyboard/key_event.h"

namespace zembriol {

// The edit state of one typed line, fed one key at a time. It reads no key
// and waits for nothing: the caller takes the keys (from the keyboard or
// redirected standard input) and feeds them; the editor shows the line on
// its LineScreen.
class LineEditor {
public:
    enum class Outcome { editing, accepted, break_key };

    explicit LineEditor(LineScreen& screen);

    // Before the first key: a cursor in the wrap-pending column goes to the next row.
    void start();
    // Carries out one key. After `accepted` the line is line(); after
    // `break_key` the rest of the line has been rewritten, and the caller
    // raises the break.
    Outcome feed(KeyEvent key);
    // Typed characters wait for the keys typed right after them (up to 16
    // together). When the caller sees none waiting behind the key it fed,
    // it enters them with enter_typed().
    bool holds_typed() const { return !m_pending_characters.empty(); }
    void enter_typed();

    std::string const& line() const { return m_typed_line; }
    bool insert_mode() const { return m_insert_mode; }

private:
    Outcome act(EditCommand action);

    void type(std::string_view characters);
    void enter(std::string_view characters);
    void redraw(std::size_t first_changed, std::size_t screen_position, std::size_t lost);

    void move_to(std::size_t position);
    void move_left();
    void move_right();
    void move_word_left();
    void move_word_right();
    void backspace();
    void delete_character();
    void erase_to_end();
    void erase_line();
    void tab();
    void accept();
    void break_line();

    std::uint8_t under(std::size_t position) const
    {
        if (position >= m_typed_line.size())
            return ' ';
        return static_cast<std::uint8_t>(m_typed_line[position]);
    }

    LineScreen& m_screen;
    std::string m_typed_line;
    std::size_t m_edit_position { 0 };
    bool m_insert_mode { false };
    std::string m_pending_characters;
};

}
