#include "input/line_input.h"

#include "ground/run_time_error.h"
#include "input/line_editor.h"

namespace zembriol {

namespace {

// Takes the keys for one line and shows the cursor while it waits for each.
class LineKeys {
public:
    explicit LineKeys(Machine& machine)
        : m_machine(machine)
        , m_console(machine.console)
    {
    }

    KeyEvent next(bool insert_mode)
    {
        return m_console.input_redirected() ? next_input_byte(insert_mode) : next_keyboard_key(insert_mode);
    }

    // Redirected input gives no way to look ahead without waiting, so there
    // each character is entered on its own.
    bool more_waiting() { return !m_console.input_redirected() && m_machine.keyboard.key_available(); }

private:
    KeyEvent next_keyboard_key(bool insert_mode)
    {
        m_console.screen().show_cursor(cursor_shape(insert_mode));
        auto key = m_machine.keyboard.read_key();
        m_console.screen().hide_cursor();
        return key;
    }

    // Redirected standard input: one byte a key, with no keyboard request
    // carried out meanwhile.
    KeyEvent next_input_byte(bool insert_mode)
    {
        bool const show = !m_console.output().output_redirected();
        for (;;) {
            if (show)
                m_console.screen().show_cursor(cursor_shape(insert_mode));
            auto byte = m_machine.keyboard.read_input_byte();
            if (show)
                m_console.screen().hide_cursor();
            if (!byte)
                throw RunTimeError(error_code::input_past_end, input_past_end_step);
            if (*byte != '\n')
                return KeyEvent::character(*byte);
        }
    }

    static CursorShape cursor_shape(bool insert_mode)
    {
        return insert_mode ? CursorShape::insert : CursorShape::normal;
    }

    Machine& m_machine;
    Console& m_console;
};

}

std::string edit_line(Machine& machine)
{
    ConsoleLineScreen screen { machine.console };
    LineEditor editor { screen };
    LineKeys keys { machine };
    editor.start();
    for (;;) {
        switch (editor.feed(keys.next(editor.insert_mode()))) {
        case LineEditor::Outcome::editing:
            break;
        case LineEditor::Outcome::accepted:
            return editor.line();
        case LineEditor::Outcome::break_key:
            throw RunTimeError(error_code::break_report, FailingStep("line entry: break"));
        }
        if (editor.holds_typed() && !keys.more_waiting())
            editor.enter_typed();
    }
}

}
