#pragma once
// The one table that turns a key press into editing and moving commands,
// shared by every view that steps through slides (the single-slide preview,
// presentation mode) and the slides window. Views act on the commands they
// know and leave the others to whoever holds them, so that a key means the
// same everywhere.
//
// Arrows, Page Up/Down and Backspace move; Home and End (with or without
// Ctrl) go to the start or end of the document; Return and Enter insert a
// new line; Esc cancels; any other key that types text inserts it. Keys
// with Ctrl, Alt or Meta make no command (they are shortcuts), nor do
// function keys.

#include <QString>

#include <Qt>

#include <vector>

class QKeyEvent;

namespace sm {

// What a key asks for. A view switches over every command, so a new one
// is a compile error until each view says what it does with it.
enum class KeyCommand {
    MoveRight,
    MoveLeft,
    MoveUp,
    MoveDown,
    ScrollPageDown,
    ScrollPageUp,
    DeleteBackward,
    MoveToBeginningOfLine,
    MoveToEndOfLine,
    MoveToBeginningOfDocument,
    MoveToEndOfDocument,
    ScrollToBeginningOfDocument,
    ScrollToEndOfDocument,
    InsertNewline,
    CancelOperation,
    InsertText,
};

// One command a key press made; for InsertText, the text typed.
struct BoundKeyCommand {
    KeyCommand command;
    QString text;
    bool operator==(const BoundKeyCommand&) const = default;
};

namespace KeyBindings {

// The commands a key press makes, in order; none for a key the table does
// not bind. The keypad modifier is ignored; Shift only changes typed text.
std::vector<BoundKeyCommand> commandsForKey(int key, Qt::KeyboardModifiers modifiers, const QString& text);
std::vector<BoundKeyCommand> commandsForKeyEvent(const QKeyEvent& event);

} // namespace KeyBindings

} // namespace sm
