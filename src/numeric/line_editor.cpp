#include "numeric/line_editor.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "numeric/line_editor_keys.h"
#include "numeric/line_editor_screen.h"
#include "ground/run_time_error.h"

namespace zembriol {

namespace {

constexpr std::size_t line_capacity = 255;
constexpr std::size_t pending_capacity = 16;
constexpr std::size_t tab_width = 8;

constexpr bool is_word_character(char character)
{
    return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z')
        || (character >= '0' && character <= '9');
}

// The edit state of one line and the keys that change it. Each change of
// the line is followed by a redraw of the part that changed.
class LineEditor {
public:
    explicit LineEditor(Machine& machine)
        : m_machine(machine)
        , m_console(machine.console)
        , m_screen(machine.console)
    {
    }

    std::string run();

private:
    KeyEvent next_key();
    KeyEvent next_keyboard_key();
    KeyEvent next_input_byte();
    bool more_keys_waiting();
    bool act(EditCommand action);

    void type(std::string_view characters);
    void enter_pending();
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
    [[noreturn]] void break_line();

    std::uint8_t under(std::size_t position) const
    {
        if (position >= m_typed_line.size())
            return ' ';
        return static_cast<std::uint8_t>(m_typed_line[position]);
    }

    Machine& m_machine;
    Console& m_console;
    LineScreen m_screen;
    std::string m_typed_line;
    std::size_t m_edit_position { 0 };
    bool m_insert_mode { false };
    std::string m_pending_characters;
};

std::string LineEditor::run()
{
    m_screen.settle(' ');
    for (;;) {
        auto key = next_key();
        auto action = action_for_key(key);
        if (action.action == EditAction::enter_character) {
            type(std::string(1, static_cast<char>(key.code)));
            continue;
        }
        enter_pending();
        if (action.ends_insert)
            m_insert_mode = false;
        if (act(action))
            return m_typed_line;
    }
}

KeyEvent LineEditor::next_key() { return m_console.input_redirected() ? next_input_byte() : next_keyboard_key(); }

KeyEvent LineEditor::next_keyboard_key()
{
    m_console.screen().show_cursor(m_insert_mode ? CursorShape::insert : CursorShape::normal);
    auto key = m_machine.keyboard.read_key();
    m_console.screen().hide_cursor();
    return key;
}

// Redirected standard input: one byte a key, with no keyboard request
// carried out meanwhile.
KeyEvent LineEditor::next_input_byte()
{
    bool const show = !m_console.output().output_redirected();
    for (;;) {
        if (show)
            m_console.screen().show_cursor(m_insert_mode ? CursorShape::insert : CursorShape::normal);
        auto byte = m_machine.keyboard.read_input_byte();
        if (show)
            m_console.screen().hide_cursor();
        if (!byte)
            throw RunTimeError(error_code::input_past_end);
        if (*byte != '\n')
            return KeyEvent::character(*byte);
    }
}

// Redirected input gives no way to look ahead without waiting, so there
// each character is entered on its own.
bool LineEditor::more_keys_waiting() { return !m_console.input_redirected() && m_machine.keyboard.key_available(); }

// Carries out one key; true when the line is accepted.
bool LineEditor::act(EditCommand action)
{
    switch (action.action) {
    case EditAction::enter_character:
        break;
    case EditAction::accept:
        accept();
        return true;
    case EditAction::left:
        move_left();
        break;
    case EditAction::right:
        move_right();
        break;
    case EditAction::home:
        move_to(0);
        break;
    case EditAction::end:
        move_to(m_typed_line.size());
        break;
    case EditAction::word_left:
        move_word_left();
        break;
    case EditAction::word_right:
        move_word_right();
        break;
    case EditAction::erase_to_end:
        erase_to_end();
        break;
    case EditAction::erase_line:
        erase_line();
        break;
    case EditAction::backspace:
        backspace();
        break;
    case EditAction::delete_character:
        delete_character();
        break;
    case EditAction::toggle_insert:
        m_insert_mode = !m_insert_mode;
        break;
    case EditAction::tab:
        tab();
        break;
    case EditAction::toggle_key_line:
        m_console.screen().set_key_line_shown(!m_console.screen().key_line_shown());
        break;
    case EditAction::break_line:
        break_line();
    case EditAction::nothing:
        break;
    case EditAction::bell:
        m_console.screen().beep();
        break;
    }
    return false;
}

// Typed characters wait with the ones typed right after them, and are
// entered together when 16 are collected or no further key is waiting.
void LineEditor::type(std::string_view characters)
{
    m_pending_characters += characters;
    if (m_pending_characters.size() >= pending_capacity || !more_keys_waiting())
        enter_pending();
}

void LineEditor::enter_pending()
{
    if (m_pending_characters.empty())
        return;
    enter(m_pending_characters);
    m_pending_characters.clear();
}

// Inserts or overwrites from the cursor; a group that would make the line
// too long is refused whole, with one bell.
void LineEditor::enter(std::string_view characters)
{
    std::size_t const replaced = m_insert_mode ? 0 : std::min(characters.size(), m_typed_line.size() - m_edit_position);
    if (m_typed_line.size() - replaced + characters.size() > line_capacity) {
        m_console.screen().beep();
        return;
    }
    m_typed_line.replace(m_edit_position, replaced, characters);
    std::size_t const first_changed = m_edit_position;
    m_edit_position += characters.size();
    redraw(first_changed, first_changed, 0);
}

// The screen cursor stands at `screen_position` of the line; the line
// changed from `first_changed` on and lost `lost` characters at its end.
void LineEditor::redraw(std::size_t first_changed, std::size_t screen_position, std::size_t lost)
{
    m_screen.step_back(screen_position - first_changed);
    m_screen.write(std::string_view { m_typed_line }.substr(first_changed));
    m_screen.write_blanks(lost);
    m_screen.step_back(lost + m_typed_line.size() - m_edit_position);
    m_screen.settle(under(m_edit_position));
}

void LineEditor::move_to(std::size_t position)
{
    if (position < m_edit_position) {
        m_screen.step_back(m_edit_position - position);
        m_edit_position = position;
        return;
    }
    while (m_edit_position < position) {
        ++m_edit_position;
        m_screen.step_forward(under(m_edit_position));
    }
}

void LineEditor::move_left()
{
    if (m_edit_position > 0)
        move_to(m_edit_position - 1);
}

void LineEditor::move_right()
{
    if (m_edit_position < m_typed_line.size())
        move_to(m_edit_position + 1);
    else
        type(" ");
}

void LineEditor::move_word_left()
{
    while (m_edit_position > 0 && !is_word_character(m_typed_line[m_edit_position - 1]))
        move_left();
    while (m_edit_position > 0 && is_word_character(m_typed_line[m_edit_position - 1]))
        move_left();
}

void LineEditor::move_word_right()
{
    while (m_edit_position < m_typed_line.size() && is_word_character(m_typed_line[m_edit_position]))
        move_right();
    while (m_edit_position < m_typed_line.size() && !is_word_character(m_typed_line[m_edit_position]))
        move_right();
}

void LineEditor::backspace()
{
    if (m_edit_position > 0) {
        m_typed_line.erase(m_edit_position - 1, 1);
        --m_edit_position;
        redraw(m_edit_position, m_edit_position + 1, 1);
    } else if (!m_typed_line.empty()) {
        m_typed_line.erase(0, 1);
        redraw(0, 0, 1);
    }
}

void LineEditor::delete_character()
{
    if (m_edit_position < m_typed_line.size()) {
        m_typed_line.erase(m_edit_position, 1);
        redraw(m_edit_position, m_edit_position, 1);
    }
}

void LineEditor::erase_to_end()
{
    std::size_t const lost = m_typed_line.size() - m_edit_position;
    m_typed_line.resize(m_edit_position);
    redraw(m_edit_position, m_edit_position, lost);
}

void LineEditor::erase_line()
{
    std::size_t const lost = m_typed_line.size();
    std::size_t const screen_position = m_edit_position;
    m_typed_line.clear();
    m_edit_position = 0;
    redraw(0, screen_position, lost);
}

void LineEditor::tab() { type(std::string(tab_width - m_edit_position % tab_width, ' ')); }

// The accepted line is written once more from the cursor to its end; with a
// printer echo or redirected output the rewrite starts at the beginning, so
// that they receive the whole line. The cursor then goes back to where
// Enter was pressed.
void LineEditor::accept()
{
    int const row = m_console.screen().cursor_row();
    int const column = m_console.screen().cursor_column();
    std::size_t from = m_edit_position;
    if (m_console.output().printer_echo() || m_console.output().output_redirected()) {
        m_screen.step_back(m_edit_position);
        from = 0;
    }
    m_screen.write(std::string_view { m_typed_line }.substr(from), EchoTarget::screen_and_output);
    m_console.screen().move_cursor(row, column);
}

void LineEditor::break_line()
{
    m_screen.write(std::string_view { m_typed_line }.substr(m_edit_position));
    throw RunTimeError(error_code::break_report);
}

}

std::string edit_line(Machine& machine)
{
    LineEditor editor { machine };
    return editor.run();
}

}
