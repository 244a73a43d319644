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

namespace KeyCommands {
inline const QString moveRight = QStringLiteral("moveRight:");
inline const QString moveLeft = QStringLiteral("moveLeft:");
inline const QString moveUp = QStringLiteral("moveUp:");
inline const QString moveDown = QStringLiteral("moveDown:");
inline const QString scrollPageDown = QStringLiteral("scrollPageDown:");
inline const QString scrollPageUp = QStringLiteral("scrollPageUp:");
inline const QString deleteBackward = QStringLiteral("deleteBackward:");
inline const QString moveToBeginningOfLine = QStringLiteral("moveToBeginningOfLine:");
inline const QString moveToEndOfLine = QStringLiteral("moveToEndOfLine:");
inline const QString moveToBeginningOfDocument = QStringLiteral("moveToBeginningOfDocument:");
inline const QString moveToEndOfDocument = QStringLiteral("moveToEndOfDocument:");
inline const QString scrollToBeginningOfDocument = QStringLiteral("scrollToBeginningOfDocument:");
inline const QString scrollToEndOfDocument = QStringLiteral("scrollToEndOfDocument:");
inline const QString insertNewline = QStringLiteral("insertNewline:");
inline const QString cancelOperation = QStringLiteral("cancelOperation:");
inline const QString insertText = QStringLiteral("insertText:");
} // namespace KeyCommands

// One command: its name, and for insertText: the text typed.
struct KeyCommand {
    QString selector;
    QString text;
    bool operator==(const KeyCommand&) const = default;
};

namespace KeyBindings {

// The commands a key press makes, in order; none for a key the table does
// not bind. The keypad modifier is ignored; Shift only changes typed text.
std::vector<KeyCommand> commandsForKey(int key, Qt::KeyboardModifiers modifiers, const QString& text);
std::vector<KeyCommand> commandsForKeyEvent(const QKeyEvent& event);

} // namespace KeyBindings

} // namespace sm
