/*
 * Maps one key press to at most one command. commandsForKey() tests in a fixed order: Ctrl with
 * Home or End, then other shortcuts, then the table of plain keys, and last the typed text. Each
 * step relies on the earlier ones having returned for the keys they settle.
 */
#include "document/KeyBindings.h"

#include <QKeyEvent>

#include <optional>

namespace sm::KeyBindings {

namespace {

std::optional<KeyCommand> plainKeyCommand(int key)
{
    switch (key) {
    case Qt::Key_Right: return KeyCommand::MoveRight;
    case Qt::Key_Left: return KeyCommand::MoveLeft;
    case Qt::Key_Up: return KeyCommand::MoveUp;
    case Qt::Key_Down: return KeyCommand::MoveDown;
    case Qt::Key_PageDown: return KeyCommand::ScrollPageDown;
    case Qt::Key_PageUp: return KeyCommand::ScrollPageUp;
    case Qt::Key_Backspace: return KeyCommand::DeleteBackward;
    case Qt::Key_Home: return KeyCommand::ScrollToBeginningOfDocument;
    case Qt::Key_End: return KeyCommand::ScrollToEndOfDocument;
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyCommand::InsertNewline;
    case Qt::Key_Escape: return KeyCommand::CancelOperation;
    default: return std::nullopt;
    }
}

bool isTypedText(const QString& text)
{
    // A single unprintable character rejects the whole text, so Tab, which types a control
    // character, inserts nothing.
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (!c.isPrint())
            return false;
    }
    return true;
}

} // namespace

std::vector<BoundKeyCommand> commandsForKey(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    // Removed before the exact comparison below, so that Ctrl+Home on the keypad matches too.
    modifiers &= ~Qt::KeypadModifier;
    const Qt::KeyboardModifiers shortcutModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    // Only Ctrl alone matches: Ctrl+Shift+Home falls through to the shortcut test and makes no
    // command.
    if (modifiers == Qt::ControlModifier) {
        if (key == Qt::Key_Home)
            return {{KeyCommand::MoveToBeginningOfDocument, {}}};
        if (key == Qt::Key_End)
            return {{KeyCommand::MoveToEndOfDocument, {}}};
    }
    if (modifiers & shortcutModifiers)
        return {};
    if (const std::optional<KeyCommand> command = plainKeyCommand(key)) {
        // Shift+arrow and the like extend selections elsewhere; here they
        // make nothing, as no slide text is selected.
        if (modifiers & Qt::ShiftModifier)
            return {};
        return {{*command, {}}};
    }
    // Shift gets this far for keys outside the table, so Shift+A inserts "A".
    if (isTypedText(text))
        return {{KeyCommand::InsertText, text}};
    return {};
}

std::vector<BoundKeyCommand> commandsForKeyEvent(const QKeyEvent& event)
{
    return commandsForKey(event.key(), event.modifiers(), event.text());
}

} // namespace sm::KeyBindings
