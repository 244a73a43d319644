#include "desktop/RecentlyUsedBookmarks.h"

#include "foundation/RegularFile.h"
#include "platform/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <utility>
#include <vector>

namespace sm::RecentlyUsedBookmarks {

namespace {

const QString bookmarkNamespace = QStringLiteral("http://www.freedesktop.org/standards/desktop-bookmarks");
const QString mimeNamespace = QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info");
const QString freedesktopOwner = QStringLiteral("http://freedesktop.org");
const QString ourName = QStringLiteral("Slidemill");
// Far beyond what any desktop writes: such a list is left alone.
constexpr qint64 maximumListSize = qint64(64) * 1024 * 1024;

// The levels of a file's entry, outermost first; a missing level is written
// together with everything below it.
enum class Level { Bookmark,
                   Info,
                   Metadata,
                   Applications,
                   Application };

struct Entry {
    QString href;
    QString mimeType;
    QString now;
    // The prefixes the list gives the two namespaces; a missing one is
    // declared on the written element itself.
    QString bookmarkPrefix;
    QString mimePrefix;
};

QString qualified(const QString& prefix, const QString& name)
{
    return prefix.isEmpty() ? name : prefix + QLatin1Char(':') + name;
}

void writeLevel(QXmlStreamWriter& writer, const Entry& entry, Level level, bool declare)
{
    const QString bookmarkPrefix = entry.bookmarkPrefix.isEmpty() ? QStringLiteral("bookmark") : entry.bookmarkPrefix;
    const QString mimePrefix = entry.mimePrefix.isEmpty() ? QStringLiteral("mime") : entry.mimePrefix;
    const auto declareMissing = [&] {
        if (!declare)
            return;
        if (entry.bookmarkPrefix.isEmpty())
            writer.writeAttribute(QStringLiteral("xmlns:") + bookmarkPrefix, bookmarkNamespace);
        if (entry.mimePrefix.isEmpty() && level <= Level::Metadata)
            writer.writeAttribute(QStringLiteral("xmlns:") + mimePrefix, mimeNamespace);
        declare = false;
    };
    switch (level) {
    case Level::Bookmark:
        writer.writeStartElement(QStringLiteral("bookmark"));
        declareMissing();
        writer.writeAttribute(QStringLiteral("href"), entry.href);
        writer.writeAttribute(QStringLiteral("added"), entry.now);
        writer.writeAttribute(QStringLiteral("modified"), entry.now);
        writer.writeAttribute(QStringLiteral("visited"), entry.now);
        writeLevel(writer, entry, Level::Info, false);
        writer.writeEndElement();
        return;
    case Level::Info:
        writer.writeStartElement(QStringLiteral("info"));
        declareMissing();
        writeLevel(writer, entry, Level::Metadata, false);
        writer.writeEndElement();
        return;
    case Level::Metadata:
        writer.writeStartElement(QStringLiteral("metadata"));
        declareMissing();
        writer.writeAttribute(QStringLiteral("owner"), freedesktopOwner);
        writer.writeEmptyElement(qualified(mimePrefix, QStringLiteral("mime-type")));
        writer.writeAttribute(QStringLiteral("type"), entry.mimeType);
        writeLevel(writer, entry, Level::Applications, false);
        writer.writeEndElement();
        return;
    case Level::Applications:
        writer.writeStartElement(qualified(bookmarkPrefix, QStringLiteral("applications")));
        declareMissing();
        writeLevel(writer, entry, Level::Application, false);
        writer.writeEndElement();
        return;
    case Level::Application:
        writer.writeEmptyElement(qualified(bookmarkPrefix, QStringLiteral("application")));
        declareMissing();
        writer.writeAttribute(QStringLiteral("name"), ourName);
        writer.writeAttribute(QStringLiteral("exec"), QStringLiteral("'slidemill %u'"));
        writer.writeAttribute(QStringLiteral("modified"), entry.now);
        writer.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
        return;
    }
}

// The missing part of the entry from `level` down, laid out two spaces a
// level and indented by `indent` after each line break.
QString fragment(const Entry& entry, Level level, const QString& indent)
{
    QString text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    writeLevel(writer, entry, level, true);
    writer.writeEndDocument(); // closes a lone empty element's tag
    text = text.trimmed();
    text.replace(QLatin1Char('\n'), QLatin1Char('\n') + indent);
    return text;
}

// The start tag the reader stands on, written again with some attributes
// given new values (added at the end when the tag lacks them).
QString startTag(const QXmlStreamReader& reader, bool selfClosing, const std::vector<std::pair<QString, QString>>& changes)
{
    QString text;
    QXmlStreamWriter writer(&text);
    writer.writeStartElement(reader.qualifiedName().toString());
    for (const QXmlStreamNamespaceDeclaration& declaration : reader.namespaceDeclarations())
        writer.writeAttribute(qualified(QStringLiteral("xmlns"), declaration.prefix().toString()), declaration.namespaceUri().toString());
    std::vector<bool> used(changes.size(), false);
    for (const QXmlStreamAttribute& attribute : reader.attributes()) {
        QString value = attribute.value().toString();
        for (std::size_t i = 0; i < changes.size(); ++i) {
            if (attribute.qualifiedName() == changes[i].first) {
                value = changes[i].second;
                used[i] = true;
            }
        }
        writer.writeAttribute(attribute.qualifiedName().toString(), value);
    }
    for (std::size_t i = 0; i < changes.size(); ++i) {
        if (!used[i])
            writer.writeAttribute(changes[i].first, changes[i].second);
    }
    if (selfClosing)
        writer.writeEndElement();
    else
        writer.writeCharacters(QString()); // closes the start tag
    return text;
}

// An element open while the list is read, as far as adding a child to it
// needs: where its start tag lies, and the spacing its children use.
struct OpenElement {
    qsizetype tagBegin = 0;
    qsizetype tagEnd = 0;
    bool selfClosing = false;
    QString qualifiedName;
    // The start tag without its "/>", for a self-closing element that gets a
    // child; empty to take it from the list as written.
    QString openTag;
    // Where a new last child goes: just after the last child (before the
    // spacing that leads to the end tag); -1 when text came last.
    qsizetype contentEnd = 0;
    QString pendingSpace;
    QString childSpace;
};

struct Edit {
    qsizetype begin;
    qsizetype end;
    QString text;
};

// Adds the entry from `level` down as the last child of `element`, whose
// end tag starts at `endTagBegin`.
Edit appendChild(const OpenElement& element, qsizetype endTagBegin, const Entry& entry, Level level, const QString& source)
{
    if (element.selfClosing) {
        QString open = element.openTag;
        if (open.isEmpty()) {
            open = source.mid(element.tagBegin, element.tagEnd - element.tagBegin);
            open.chop(2);
            open += QLatin1Char('>');
        }
        return {element.tagBegin, element.tagEnd, open + fragment(entry, level, QString()) + QStringLiteral("</") + element.qualifiedName + QLatin1Char('>')};
    }
    QString space = element.childSpace;
    if (space.isEmpty() && !element.pendingSpace.isEmpty())
        space = element.pendingSpace + QStringLiteral("  ");
    const QString indent = space.mid(space.lastIndexOf(QLatin1Char('\n')) + 1);
    const qsizetype at = element.contentEnd >= 0 ? element.contentEnd : endTagBegin;
    return {at, at, space + fragment(entry, level, indent)};
}

} // namespace

QString defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("recently-used.xbel"));
}

bool addFile(const QString& bookmarksPath, const QString& filePath, const QDateTime& now)
{
    Entry entry;
    entry.href = QString::fromUtf8(QUrl::fromLocalFile(filePath).toEncoded());
    entry.now = now.toUTC().toString(Qt::ISODateWithMs);
    entry.mimeType = QMimeDatabase().mimeTypeForFile(filePath).name();

    QByteArray old;
    if (QFileInfo::exists(bookmarksPath) || QFileInfo(bookmarksPath).isSymLink()) {
        // Shared with every program of the desktop: a FIFO or a device put
        // there must not hang the window, nor a huge file fill the memory.
        QString problem;
        std::optional<QByteArray> bytes = readRegularFile(bookmarksPath, maximumListSize, &problem);
        if (!bytes) {
            logWarning(QStringLiteral("Could not read %1: %2").arg(bookmarksPath, problem));
            return false;
        }
        old = std::move(*bytes);
    }
    if (old.trimmed().isEmpty()) {
        old = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<xbel version=\"1.0\"\n"
                                "      xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\"\n"
                                "      xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\"\n"
                                ">\n"
                                "</xbel>\n");
    }

    // The list is read once to find what changes; everything else is kept
    // as it was written, character for character. The file's entry is
    // updated where it stands: its dates, and only our own application
    // record (added when it has none), so other programs' records, groups
    // and title stay.
    const QString source = QString::fromUtf8(old);
    QXmlStreamReader reader(source);
    std::vector<OpenElement> open;
    std::vector<Edit> edits;
    // Where in our bookmark the reader is: the levels found so far.
    bool inOurs = false;
    bool oursDone = false;
    Level deepest = Level::Bookmark;
    bool inFreedesktopMetadata = false;
    while (!reader.atEnd()) {
        reader.readNext();
        const qsizetype end = reader.characterOffset();
        if (reader.isStartElement()) {
            // The token may begin with spacing or the end of text; the tag
            // itself starts at its "<", the only one it holds.
            const qsizetype tagBegin = source.lastIndexOf(QLatin1Char('<'), end - 1);
            const bool selfClosing = source.mid(tagBegin, end - tagBegin).endsWith(QLatin1String("/>"));
            if (!open.empty()) {
                open.back().childSpace = open.back().pendingSpace;
                open.back().pendingSpace.clear();
            }
            const std::size_t depth = open.size() + 1;
            const auto name = reader.name();
            QString openTag;
            const auto namespaceUri = reader.namespaceUri();
            if (depth == 1) {
                for (const QXmlStreamNamespaceDeclaration& declaration : reader.namespaceDeclarations()) {
                    if (declaration.namespaceUri() == bookmarkNamespace)
                        entry.bookmarkPrefix = declaration.prefix().toString();
                    else if (declaration.namespaceUri() == mimeNamespace)
                        entry.mimePrefix = declaration.prefix().toString();
                }
            } else if (depth == 2 && !oursDone && name == QLatin1String("bookmark") && reader.attributes().value(QStringLiteral("href")) == entry.href) {
                inOurs = true;
                deepest = Level::Bookmark;
                const std::vector<std::pair<QString, QString>> dates{{QStringLiteral("modified"), entry.now}, {QStringLiteral("visited"), entry.now}};
                // A self-closing entry gets its children, and so its new
                // start tag, when it ends.
                if (selfClosing)
                    openTag = startTag(reader, false, dates);
                else
                    edits.push_back({tagBegin, end, startTag(reader, false, dates)});
            } else if (inOurs && depth == 3 && deepest == Level::Bookmark && name == QLatin1String("info")) {
                deepest = Level::Info;
            } else if (inOurs && depth == 4 && deepest == Level::Info && name == QLatin1String("metadata") && reader.attributes().value(QStringLiteral("owner")) == freedesktopOwner) {
                deepest = Level::Metadata;
                inFreedesktopMetadata = true;
            } else if (inFreedesktopMetadata && depth == 5 && deepest == Level::Metadata && name == QLatin1String("applications") && namespaceUri == bookmarkNamespace) {
                deepest = Level::Applications;
            } else if (inFreedesktopMetadata && depth == 6 && deepest == Level::Applications && name == QLatin1String("application") && namespaceUri == bookmarkNamespace
                       && reader.attributes().value(QStringLiteral("name")) == ourName) {
                deepest = Level::Application;
                const int count = reader.attributes().value(QStringLiteral("count")).toInt() + 1;
                edits.push_back({tagBegin, end, startTag(reader, selfClosing, {{QStringLiteral("modified"), entry.now}, {QStringLiteral("count"), QString::number(count)}})});
            }
            open.push_back({tagBegin, end, selfClosing, reader.qualifiedName().toString(), openTag, end, {}, {}});
        } else if (reader.isEndElement()) {
            if (open.empty())
                break;
            const OpenElement element = open.back();
            open.pop_back();
            const std::size_t depth = open.size() + 1;
            const qsizetype endTagBegin = element.selfClosing ? element.tagBegin : source.lastIndexOf(QLatin1Char('<'), end - 1);
            // A missing level goes into the deepest one found, at the end
            // of that one; the enclosing ones need nothing more.
            const auto missing = [&](Level found, std::size_t foundDepth) {
                if (inOurs && deepest == found && depth == foundDepth) {
                    edits.push_back(appendChild(element, endTagBegin, entry, static_cast<Level>(static_cast<int>(found) + 1), source));
                    deepest = Level::Application;
                }
            };
            missing(Level::Applications, 5);
            missing(Level::Metadata, 4);
            missing(Level::Info, 3);
            missing(Level::Bookmark, 2);
            if (depth == 4)
                inFreedesktopMetadata = false;
            if (depth == 2 && inOurs) {
                inOurs = false;
                oursDone = true;
            }
            if (depth == 1 && !oursDone)
                edits.push_back(appendChild(element, endTagBegin, entry, Level::Bookmark, source));
            if (!open.empty()) {
                open.back().contentEnd = end;
                open.back().pendingSpace.clear();
            }
        } else if (reader.isCharacters() && !open.empty()) {
            if (reader.isWhitespace()) {
                open.back().pendingSpace += reader.text();
            } else {
                open.back().contentEnd = -1;
                open.back().pendingSpace.clear();
            }
        } else if ((reader.isComment() || reader.isProcessingInstruction()) && !open.empty()) {
            open.back().contentEnd = end;
            open.back().pendingSpace.clear();
        }
    }
    if (reader.hasError()) {
        logWarning(QStringLiteral("Left %1 alone: it does not parse (%2)").arg(bookmarksPath, reader.errorString()));
        return false;
    }

    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.begin > b.begin; });
    QString text = source;
    for (const Edit& edit : edits)
        text.replace(edit.begin, edit.end - edit.begin, edit.text);
    const QByteArray updated = text.toUtf8();

    QDir().mkpath(QFileInfo(bookmarksPath).absolutePath());
    QSaveFile file(bookmarksPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(updated) != updated.size() || !file.commit()) {
        logWarning(QStringLiteral("Could not write %1: %2").arg(bookmarksPath, file.errorString()));
        return false;
    }
    return true;
}

} // namespace sm::RecentlyUsedBookmarks
