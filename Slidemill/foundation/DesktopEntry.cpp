/*
 * Reads key files into groups of raw strings and makes a DesktopEntry of the "Desktop Entry"
 * group. The reader leaves escapes as they are, because a list has to be split at its separators
 * before its elements are unescaped; DesktopEntry::read then applies the decoding that suits each
 * field. Localised fields try a chain of keys from the most specific to the plain one.
 */
#include "foundation/DesktopEntry.h"

#include <QFile>

namespace sm {

std::optional<DesktopKeyFileGroups> readDesktopKeyFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Desktop files are small; a huge one is no desktop file.
    constexpr qint64 MaximumSize = 1 << 20;
    if (file.size() > MaximumSize)
        return std::nullopt;
    DesktopKeyFileGroups groups;
    QString group;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            // A header only sets the name: the group itself appears with its first key, so a
            // header without keys leaves nothing in the result. A repeated header goes on filling
            // the same group.
            group = trimmed.mid(1, trimmed.size() - 2);
            continue;
        }
        // Only the first "=" separates, so a value may hold more of them: "Exec=app --x=1" gives
        // "app --x=1".
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Skips lines without "=" or starting with it, and whatever stands before the first
        // header.
        if (equals <= 0 || group.isEmpty())
            continue;
        const QString key = line.left(equals).trimmed();
        // The first occurrence of a key in a group counts.
        QMap<QString, QString>& keys = groups[group];
        if (!keys.contains(key))
            keys.insert(key, line.mid(equals + 1).trimmed());
    }
    return groups;
}

QString unescapeDesktopEntryString(const QString& value)
{
    QString result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A backslash at the very end has nothing to escape and stays.
        if (c != QLatin1Char('\\') || i + 1 >= value.size()) {
            result += c;
            continue;
        }
        // Both characters are consumed together, so an escaped backslash followed by "n" gives a
        // backslash and an "n", not a line break.
        const QChar next = value[++i];
        switch (next.unicode()) {
        case 's': result += QLatin1Char(' '); break;
        case 'n': result += QLatin1Char('\n'); break;
        case 't': result += QLatin1Char('\t'); break;
        case 'r': result += QLatin1Char('\r'); break;
        case '\\': result += QLatin1Char('\\'); break;
        default:
            // Not a string escape: kept for whoever reads the value next
            // (list separators, command-line quoting).
            result += c;
            result += next;
        }
    }
    return result;
}

QStringList splitDesktopEntryList(const QString& value)
{
    QStringList items;
    QString current;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // Only the escaped separator is resolved here; other escapes pass through for
        // unescapeDesktopEntryString. "a\;b;c;" gives "a;b" and "c".
        if (c == QLatin1Char('\\') && i + 1 < value.size() && value[i + 1] == QLatin1Char(';')) {
            current += QLatin1Char(';');
            ++i;
        } else if (c == QLatin1Char(';')) {
            items << unescapeDesktopEntryString(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // The last element counts even without a closing separator.
    if (!current.isEmpty())
        items << unescapeDesktopEntryString(current);
    // Empty elements are dropped: "a;;b" gives "a" and "b".
    items.removeAll(QString());
    return items;
}

namespace {

QString localisedValue(const QMap<QString, QString>& keys, const QString& key, const QString& locale)
{
    // "de_DE.UTF-8@euro" is asked as "de_DE@euro", "de_DE", "de@euro", "de".
    QString name = locale;
    QString modifier;
    // The modifier is taken off first, since it follows the encoding and cutting at the dot would
    // lose it.
    if (const qsizetype at = name.indexOf(QLatin1Char('@')); at >= 0) {
        modifier = name.mid(at);
        name.truncate(at);
    }
    if (const qsizetype dot = name.indexOf(QLatin1Char('.')); dot >= 0)
        name.truncate(dot);
    const QString language = name.section(QLatin1Char('_'), 0, 0);
    QStringList candidates;
    if (!modifier.isEmpty())
        candidates << name + modifier;
    candidates << name;
    if (!modifier.isEmpty())
        candidates << language + modifier;
    candidates << language;
    for (const QString& candidate : candidates) {
        // An empty or "C" locale, "C.UTF-8" included, matches no localised key and falls through
        // to the plain one.
        if (candidate.isEmpty() || candidate == QLatin1String("C"))
            continue;
        // The first key present wins, even when its value is empty.
        const auto found = keys.constFind(key + QLatin1Char('[') + candidate + QLatin1Char(']'));
        if (found != keys.constEnd())
            return unescapeDesktopEntryString(*found);
    }
    return unescapeDesktopEntryString(keys.value(key));
}

// Exact match: "True", "1" and a missing key all count as false.
bool isTrue(const QString& value) { return value == QLatin1String("true"); }

} // namespace

// Missing keys do not fail the read: they leave empty strings, an empty list or false. Type,
// TryExec and Hidden are handed on unjudged, so the caller has to act on them.
std::optional<DesktopEntry> DesktopEntry::read(const QString& filePath, const QString& id, const QString& locale)
{
    const std::optional<DesktopKeyFileGroups> groups = readDesktopKeyFile(filePath);
    if (!groups)
        return std::nullopt;
    const auto group = groups->constFind(QStringLiteral("Desktop Entry"));
    if (group == groups->constEnd())
        return std::nullopt;
    const QMap<QString, QString>& keys = *group;
    DesktopEntry entry;
    entry.id = id;
    entry.filePath = filePath;
    entry.type = unescapeDesktopEntryString(keys.value(QStringLiteral("Type")));
    entry.name = localisedValue(keys, QStringLiteral("Name"), locale);
    entry.icon = localisedValue(keys, QStringLiteral("Icon"), locale);
    // Quoting escapes such as \" survive this step, and commandLineForExec resolves them.
    entry.exec = unescapeDesktopEntryString(keys.value(QStringLiteral("Exec")));
    entry.tryExec = unescapeDesktopEntryString(keys.value(QStringLiteral("TryExec")));
    entry.path = unescapeDesktopEntryString(keys.value(QStringLiteral("Path")));
    // The raw value goes in, because the split unescapes each element itself; unescaping here too
    // would undo escapes twice.
    entry.mimeTypes = splitDesktopEntryList(keys.value(QStringLiteral("MimeType")));
    entry.hidden = isTrue(keys.value(QStringLiteral("Hidden")));
    entry.noDisplay = isTrue(keys.value(QStringLiteral("NoDisplay")));
    entry.terminal = isTrue(keys.value(QStringLiteral("Terminal")));
    return entry;
}

// The suffix has 8 characters: "org.kde.kate.desktop" gives "org.kde.kate". An id without it comes
// back unchanged.
QString DesktopEntry::idStem() const
{
    return id.endsWith(QLatin1String(".desktop")) ? id.chopped(8) : id;
}

} // namespace sm
