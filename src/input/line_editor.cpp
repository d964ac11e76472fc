#include "input/line_editor.h"

#include <algorithm>

namespace zembriol {

namespace {

constexpr std::size_t line_capacity = 255;
constexpr std::size_t pending_capacity = 16;
// The editor's Tab key enters blanks up to the next multiple of 8 of the line.
constexpr std::size_t editor_tab_stop = 8;

constexpr bool is_word_character(char character)
{
    return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z')
        || (character >= '0' && character <= '9');
}

}

LineEditor::LineEditor(LineScreen& screen)
    : m_screen(screen)
{
}

void LineEditor::start() { m_screen.settle(' '); }

LineEditor::Outcome LineEditor::feed(KeyEvent key)
{
    auto action = action_for_key(key);
    if (action.action == EditAction::enter_character) {
        type(std::string(1, static_cast<char>(key.code)));
        return Outcome::editing;
    }
    enter_typed();
    if (action.ends_insert)
        m_insert_mode = false;
    return act(action);
}

// Carries out one key other than a typed character.
LineEditor::Outcome LineEditor::act(EditCommand action)
{
    switch (action.action) {
    case EditAction::enter_character:
        break;
    case EditAction::accept:
        accept();
        return Outcome::accepted;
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
        m_screen.toggle_key_line();
        break;
    case EditAction::break_line:
        break_line();
        return Outcome::break_key;
    case EditAction::nothing:
        break;
    case EditAction::bell:
        m_screen.beep();
        break;
    }
    return Outcome::editing;
}

// Typed characters wait with the ones typed right after them, and are
// entered together when 16 are collected or no further key is waiting (the
// caller's enter_typed).
void LineEditor::type(std::string_view characters)
{
    m_pending_characters += characters;
    if (m_pending_characters.size() >= pending_capacity)
        enter_typed();
}

void LineEditor::enter_typed()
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
        m_screen.beep();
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

void LineEditor::tab() { type(std::string(editor_tab_stop - m_edit_position % editor_tab_stop, ' ')); }

// The accepted line is written once more from the cursor to its end; with a
// printer echo or redirected output the rewrite starts at the beginning, so
// that they receive the whole line. The cursor then goes back to where
// Enter was pressed.
void LineEditor::accept()
{
    if (m_screen.echoes_accepted_line())
        m_screen.write_accepted(m_edit_position, m_typed_line);
    else
        m_screen.write_accepted(0, std::string_view { m_typed_line }.substr(m_edit_position));
}

void LineEditor::break_line() { m_screen.write(std::string_view { m_typed_line }.substr(m_edit_position)); }

}
