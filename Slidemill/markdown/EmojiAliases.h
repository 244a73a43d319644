#pragma once
// Emoji shortcodes: «:smile:» names an emoji; the table maps each known name
// (ASCII, case-sensitive) to its characters.

#include <QHash>
#include <QString>

namespace sm {

// The process-wide table, built on the first call (also when several threads
// make it at once) and never changed afterwards.
const QHash<QString, QString>& emojiAliases();

} // namespace sm
