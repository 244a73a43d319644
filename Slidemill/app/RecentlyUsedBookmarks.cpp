/*
 * Records a file in the desktop's list of recently used files, an XBEL document shared with other
 * programs. addFile() reads the old list, copies it token by token into a buffer without this
 * file's earlier entry, and adds a fresh entry through writeEntry(). Only a buffer that was
 * completed without a parse error replaces the list on disk. Failures are logged and answered with
 * false.
 */
#include "app/RecentlyUsedBookmarks.h"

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

namespace sm::RecentlyUsedBookmarks {

namespace {

// The writer finds the prefix for these addresses from the declarations on the root element, so
// elements are written by namespace and not by a fixed prefix.
const QString bookmarkNamespace = QStringLiteral("http://www.freedesktop.org/standards/desktop-bookmarks");
const QString mimeNamespace = QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info");

void writeEntry(QXmlStreamWriter& writer, const QString& href, const QString& mimeType, const QString& added, const QString& now, int count)
{
    writer.writeStartElement(QStringLiteral("bookmark"));
    writer.writeAttribute(QStringLiteral("href"), href);
    writer.writeAttribute(QStringLiteral("added"), added);
    writer.writeAttribute(QStringLiteral("modified"), now);
    writer.writeAttribute(QStringLiteral("visited"), now);
    writer.writeStartElement(QStringLiteral("info"));
    writer.writeStartElement(QStringLiteral("metadata"));
    writer.writeAttribute(QStringLiteral("owner"), QStringLiteral("http://freedesktop.org"));
    // Attributes written after writeEmptyElement() still belong to that element until the next one
    // starts, so the type has to follow at once, as do the application's attributes below.
    writer.writeEmptyElement(mimeNamespace, QStringLiteral("mime-type"));
    writer.writeAttribute(QStringLiteral("type"), mimeType);
    writer.writeStartElement(bookmarkNamespace, QStringLiteral("applications"));
    writer.writeEmptyElement(bookmarkNamespace, QStringLiteral("application"));
    writer.writeAttribute(QStringLiteral("name"), QStringLiteral("Slidemill"));
    writer.writeAttribute(QStringLiteral("exec"), QStringLiteral("'slidemill %u'"));
    writer.writeAttribute(QStringLiteral("modified"), now);
    writer.writeAttribute(QStringLiteral("count"), QString::number(count));
    writer.writeEndElement(); // applications
    writer.writeEndElement(); // metadata
    writer.writeEndElement(); // info
    writer.writeEndElement(); // bookmark
}

} // namespace

QString defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("recently-used.xbel"));
}

bool addFile(const QString& bookmarksPath, const QString& filePath, const QDateTime& now)
{
    const QString href = QString::fromUtf8(QUrl::fromLocalFile(filePath).toEncoded());
    const QString stamp = now.toUTC().toString(Qt::ISODateWithMs);
    const QString mimeType = QMimeDatabase().mimeTypeForFile(filePath).name();

    QByteArray old;
    // A missing list is started anew, but one that exists and cannot be read ends the call, or the
    // other programs' entries would be overwritten.
    if (QFile file(bookmarksPath); file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            logWarning(QStringLiteral("Could not read %1: %2").arg(bookmarksPath, file.errorString()));
            return false;
        }
        old = file.readAll();
    }

    QByteArray updated;
    QXmlStreamWriter writer(&updated);
    writer.setAutoFormatting(true);
    QString added = stamp;
    int count = 1;
    if (old.trimmed().isEmpty()) {
        writer.writeStartDocument();
        writer.writeStartElement(QStringLiteral("xbel"));
        writer.writeNamespace(bookmarkNamespace, QStringLiteral("bookmark"));
        writer.writeNamespace(mimeNamespace, QStringLiteral("mime"));
        writer.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
        writeEntry(writer, href, mimeType, added, stamp, count);
        writer.writeEndElement();
        writer.writeEndDocument();
    } else {
        QXmlStreamReader reader(old);
        // The root element is at depth 1 and its direct children at depth 2. Bookmarks nested
        // deeper, in folders, are copied as they are.
        int depth = 0;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement()) {
                ++depth;
                if (depth == 2 && reader.name() == QLatin1String("bookmark") && reader.attributes().value(QStringLiteral("href")) == href) {
                    // Our earlier entry: its first date and its count carry
                    // over into the new one, written at the end.
                    if (const auto first = reader.attributes().value(QStringLiteral("added")); !first.isEmpty())
                        added = first.toString();
                    // Reads past the whole old entry without copying it. A stored count of 4
                    // becomes 5; a missing or unreadable count reads as 0 and becomes 1.
                    while (!reader.atEnd() && !(reader.isEndElement() && reader.name() == QLatin1String("bookmark"))) {
                        reader.readNext();
                        if (reader.isStartElement() && reader.name() == QLatin1String("application")
                            && reader.attributes().value(QStringLiteral("name")) == QLatin1String("Slidemill"))
                            count = reader.attributes().value(QStringLiteral("count")).toInt() + 1;
                    }
                    // The loop has consumed the entry's end tag, which would otherwise have
                    // lowered the depth; without this the root's end would not be seen at depth 1.
                    --depth;
                    continue;
                }
            } else if (reader.isEndElement()) {
                // At the root's end tag, which is not copied yet, so the new entry lands inside
                // the root as its last child.
                if (depth == 1)
                    writeEntry(writer, href, mimeType, added, stamp, count);
                --depth;
            }
            writer.writeCurrentToken(reader);
        }
        // A parse error also ends the loop above, with the buffer half filled; returning here
        // keeps that from replacing the list.
        if (reader.hasError()) {
            logWarning(QStringLiteral("Left %1 alone: it does not parse (%2)").arg(bookmarksPath, reader.errorString()));
            return false;
        }
    }

    QDir().mkpath(QFileInfo(bookmarksPath).absolutePath());
    // The list is replaced in one step at commit(), so a program reading it meanwhile sees the old
    // or the new one, not a part.
    QSaveFile file(bookmarksPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(updated) != updated.size() || !file.commit()) {
        logWarning(QStringLiteral("Could not write %1: %2").arg(bookmarksPath, file.errorString()));
        return false;
    }
    return true;
}

} // namespace sm::RecentlyUsedBookmarks
