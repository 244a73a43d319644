/*
 * Turns the generated rows into a hash from shortcode to text on the first call; later calls
 * return the same table.
 */
#include "markdown/EmojiAliases.h"

#include "markdown/EmojiTable.h"

namespace sm {

const QHash<QString, QString>& emojiAliases()
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        t.reserve(qsizetype(emojiTableEntries.size()));
        for (const auto& entry : emojiTableEntries)
            t.insert(QString::fromLatin1(entry.name), QString::fromUcs4(entry.text));
        return t;
    }();
    return table;
}

} // namespace sm
