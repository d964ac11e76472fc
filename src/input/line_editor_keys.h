#pragma once

#include "keyboard/key_event.h"

namespace zembriol {

// What a key does to the line being edited.
enum class EditAction {
    enter_character,  // the key's code goes into the line (collected with the keys after it)
    accept,  // Enter
    left,
    right,  // at the end of the line: a blank is entered
    home,
    end,
    word_left,
    word_right,
    erase_to_end,
    erase_line,
    backspace,
    delete_character,
    toggle_insert,
    tab,
    toggle_key_line,
    break_line,
    nothing,
    bell,
};

// The command a key gives the line editor.
struct EditCommand {
    EditAction action { EditAction::bell };
    bool ends_insert { false };  // the key switches insert mode off before acting
};

EditCommand action_for_key(KeyEvent key);

}
