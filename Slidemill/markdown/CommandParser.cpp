/*
 * Scans the trimmed line from left to right, adding an item for each well-formed bracketed command
 * or run of text up to a comma.
 */
#include "markdown/CommandParser.h"

#include "SlidemillLib/TextScanner.h"

#include <QStringList>

namespace sm {

std::vector<CommandListItem> CommandParser::dataFromString(const QString& line) const
{
    std::vector<CommandListItem> items;
    TextScanner scanner(line.trimmed());
    const QString comma = QStringLiteral(",");
    while (!scanner.isAtEnd()) {
        if (scanner.scanString(QStringLiteral("[."))) {
            const std::optional<QString> body = scanner.scanUpToString(QStringLiteral("]"));
            if (!body || scanner.position() >= scanner.text().size())
                break; // "[.]" or a command without its "]"
            const QStringList parts = body->split(u':');
            // Malformed commands are skipped, but their "]" is still consumed below so that the
            // scan goes on.
            if (parts.size() == 2)
                items.emplace_back(ParsedCommand(parts[0].trimmed(), parts[1].trimmed()));
            scanner.scanString(QStringLiteral("]"));
        } else if (auto item = scanner.scanUpToString(comma)) {
            items.emplace_back(*item);
        }
        // Also steps over a comma with no item before it, so the loop moves on.
        scanner.scanString(comma);
    }
    return items;
}

} // namespace sm
