#pragma once
// Splits a short line such as a code fence's info line («swift, [.highlight:
// 2, 4-6]») into plain items and bracketed «[.key: value]» commands.

#include "SlidemillLib/Hash.h"

#include <QString>

#include <variant>
#include <vector>

namespace sm {

class ParsedCommand {
public:
    ParsedCommand(QString key, QString value)
        : m_key(std::move(key))
        , m_value(std::move(value))
    {
    }

    const QString& key() const { return m_key; }
    const QString& value() const { return m_value; }

    bool operator==(const ParsedCommand&) const = default;
    Hash hash() const { return hashMembers(m_key, m_value); }

private:
    QString m_key;
    QString m_value;
};

// A plain item (a word or phrase) or a command, in the order of the line.
using CommandListItem = std::variant<QString, ParsedCommand>;

class CommandParser {
public:
    // Never fails; a blank line gives no items. A command needs exactly one
    // colon ("[.key]" and "[.a: b: c]" are dropped); an empty command "[.]"
    // or one without "]" ends the scan.
    std::vector<CommandListItem> dataFromString(const QString& line) const;
};

} // namespace sm
