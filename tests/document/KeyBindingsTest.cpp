// The key table every slide-stepping view reads keys through.
#include "document/KeyBindings.h"

#include <gtest/gtest.h>

using namespace sm;

namespace {

// Each row gives a key press as its code, modifiers and text, with the commands it must make. The
// keypad flag changes nothing for Down and Enter, whereas Control turns Home and End from
// scrolling into moving.
TEST(KeyBindingsTest, TurnsKeysIntoCommands)
{
    using enum KeyCommand;
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        // Text alone does not decide the outcome: Backspace, Return, Escape and Tab bring a
        // control character, yet none of them inserts it. Space, "A" and "é" do become inserted
        // text.
        QString text;
        // An empty list means that the key makes no command. Only InsertText carries a text of its
        // own; the other commands leave it empty.
        std::vector<BoundKeyCommand> commands;
    } cases[] = {
        {Qt::Key_Right, Qt::NoModifier, {}, {{MoveRight, {}}}},
        {Qt::Key_Down, Qt::KeypadModifier, {}, {{MoveDown, {}}}},
        {Qt::Key_Left, Qt::NoModifier, {}, {{MoveLeft, {}}}},
        {Qt::Key_Up, Qt::NoModifier, {}, {{MoveUp, {}}}},
        {Qt::Key_PageDown, Qt::NoModifier, {}, {{ScrollPageDown, {}}}},
        {Qt::Key_PageUp, Qt::NoModifier, {}, {{ScrollPageUp, {}}}},
        {Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"), {{DeleteBackward, {}}}},
        {Qt::Key_Home, Qt::NoModifier, {}, {{ScrollToBeginningOfDocument, {}}}},
        {Qt::Key_End, Qt::NoModifier, {}, {{ScrollToEndOfDocument, {}}}},
        {Qt::Key_Home, Qt::ControlModifier, {}, {{MoveToBeginningOfDocument, {}}}},
        {Qt::Key_End, Qt::ControlModifier, {}, {{MoveToEndOfDocument, {}}}},
        {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), {{InsertNewline, {}}}},
        {Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"), {{InsertNewline, {}}}},
        {Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), {{CancelOperation, {}}}},
        {Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), {{InsertText, QStringLiteral(" ")}}},
        {Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"), {{InsertText, QStringLiteral("A")}}},
        {Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("é"), {{InsertText, QStringLiteral("é")}}},
        // Shortcuts, function keys and modified arrows make nothing.
        {Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"), {}},
        {Qt::Key_Right, Qt::AltModifier, {}, {}},
        {Qt::Key_Right, Qt::ShiftModifier, {}, {}},
        {Qt::Key_Return, Qt::ControlModifier, QStringLiteral("\r"), {}},
        {Qt::Key_F5, Qt::NoModifier, {}, {}},
        {Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), {}},
    };
    for (const auto& c : cases) {
        const std::vector<BoundKeyCommand> commands = KeyBindings::commandsForKey(c.key, c.modifiers, c.text);
        // std::hex stays in force for the rest of the message, so the modifiers are printed in
        // hexadecimal too, like the key.
        EXPECT_EQ(commands, c.commands) << "key " << std::hex << c.key << " modifiers " << int(c.modifiers);
    }
}

} // namespace
