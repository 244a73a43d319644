// The key table every slide-stepping view reads keys through.
#include "document/KeyBindings.h"

#include <gtest/gtest.h>

using namespace sm;

namespace {

TEST(KeyBindingsTest, TurnsKeysIntoCommands)
{
    using namespace KeyCommands;
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        std::vector<KeyCommand> commands;
    } cases[] = {
        {Qt::Key_Right, Qt::NoModifier, {}, {{moveRight, {}}}},
        {Qt::Key_Down, Qt::KeypadModifier, {}, {{moveDown, {}}}},
        {Qt::Key_Left, Qt::NoModifier, {}, {{moveLeft, {}}}},
        {Qt::Key_Up, Qt::NoModifier, {}, {{moveUp, {}}}},
        {Qt::Key_PageDown, Qt::NoModifier, {}, {{scrollPageDown, {}}}},
        {Qt::Key_PageUp, Qt::NoModifier, {}, {{scrollPageUp, {}}}},
        {Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"), {{deleteBackward, {}}}},
        {Qt::Key_Home, Qt::NoModifier, {}, {{scrollToBeginningOfDocument, {}}}},
        {Qt::Key_End, Qt::NoModifier, {}, {{scrollToEndOfDocument, {}}}},
        {Qt::Key_Home, Qt::ControlModifier, {}, {{moveToBeginningOfDocument, {}}}},
        {Qt::Key_End, Qt::ControlModifier, {}, {{moveToEndOfDocument, {}}}},
        {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), {{insertNewline, {}}}},
        {Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"), {{insertNewline, {}}}},
        {Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), {{cancelOperation, {}}}},
        {Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), {{insertText, QStringLiteral(" ")}}},
        {Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"), {{insertText, QStringLiteral("A")}}},
        {Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("é"), {{insertText, QStringLiteral("é")}}},
        // Shortcuts, function keys and modified arrows make nothing.
        {Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"), {}},
        {Qt::Key_Right, Qt::AltModifier, {}, {}},
        {Qt::Key_Right, Qt::ShiftModifier, {}, {}},
        {Qt::Key_Return, Qt::ControlModifier, QStringLiteral("\r"), {}},
        {Qt::Key_F5, Qt::NoModifier, {}, {}},
        {Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), {}},
    };
    for (const auto& c : cases) {
        const std::vector<KeyCommand> commands = KeyBindings::commandsForKey(c.key, c.modifiers, c.text);
        EXPECT_EQ(commands, c.commands) << "key " << std::hex << c.key << " modifiers " << int(c.modifiers);
    }
}

} // namespace
