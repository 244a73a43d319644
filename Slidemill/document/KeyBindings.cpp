#include "document/KeyBindings.h"

#include <QKeyEvent>

namespace sm::KeyBindings {

namespace {

const QString* plainKeyCommand(int key)
{
    switch (key) {
    case Qt::Key_Right: return &KeyCommands::moveRight;
    case Qt::Key_Left: return &KeyCommands::moveLeft;
    case Qt::Key_Up: return &KeyCommands::moveUp;
    case Qt::Key_Down: return &KeyCommands::moveDown;
    case Qt::Key_PageDown: return &KeyCommands::scrollPageDown;
    case Qt::Key_PageUp: return &KeyCommands::scrollPageUp;
    case Qt::Key_Backspace: return &KeyCommands::deleteBackward;
    case Qt::Key_Home: return &KeyCommands::scrollToBeginningOfDocument;
    case Qt::Key_End: return &KeyCommands::scrollToEndOfDocument;
    case Qt::Key_Return:
    case Qt::Key_Enter: return &KeyCommands::insertNewline;
    case Qt::Key_Escape: return &KeyCommands::cancelOperation;
    default: return nullptr;
    }
}

bool isTypedText(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (!c.isPrint())
            return false;
    }
    return true;
}

} // namespace

std::vector<KeyCommand> commandsForKey(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    modifiers &= ~Qt::KeypadModifier;
    const Qt::KeyboardModifiers shortcutModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (modifiers == Qt::ControlModifier) {
        if (key == Qt::Key_Home)
            return {{KeyCommands::moveToBeginningOfDocument, {}}};
        if (key == Qt::Key_End)
            return {{KeyCommands::moveToEndOfDocument, {}}};
    }
    if (modifiers & shortcutModifiers)
        return {};
    if (const QString* selector = plainKeyCommand(key)) {
        // Shift+arrow and the like extend selections elsewhere; here they
        // make nothing, as no slide text is selected.
        if (modifiers & Qt::ShiftModifier)
            return {};
        return {{*selector, {}}};
    }
    if (isTypedText(text))
        return {{KeyCommands::insertText, text}};
    return {};
}

std::vector<KeyCommand> commandsForKeyEvent(const QKeyEvent& event)
{
    return commandsForKey(event.key(), event.modifiers(), event.text());
}

} // namespace sm::KeyBindings
