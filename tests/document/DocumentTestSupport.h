#pragma once
// Presentation files in a private folder, decks made the way the document
// makes them, and waiting on the event loop.

#include "common/EventLoop.h"
#include "foundation/ExtendedAttributes.h"
#include "model/SlideDeckReading.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>

namespace sm::test {

class PresentationFolder {
public:
    PresentationFolder() { EXPECT_TRUE(m_dir.isValid()); }

    QString path(const QString& name = QStringLiteral("talk.md")) const { return m_dir.filePath(name); }
    QUrl url(const QString& name = QStringLiteral("talk.md")) const { return QUrl::fromLocalFile(path(name)); }

    // Writes the bytes in place (truncating the file that is there).
    void write(const QByteArray& bytes, const QString& name = QStringLiteral("talk.md")) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.errorString().toStdString();
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QByteArray read(const QString& name = QStringLiteral("talk.md")) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The folder keeps user extended attributes (tmpfs may not).
    bool supportsAttributes() const
    {
        const QString probe = path(QStringLiteral(".probe"));
        QFile file(probe);
        file.open(QIODevice::WriteOnly);
        file.close();
        const bool supported = ExtendedAttributes::write(probe, QStringLiteral("user.probe"), "1");
        QFile::remove(probe);
        return supported;
    }
    QStringList attributeNames(const QString& name = QStringLiteral("talk.md")) const
    {
        QStringList names = ExtendedAttributes::list(path(name));
        names.sort();
        return names;
    }

private:
    QTemporaryDir m_dir;
};

inline SlideDeckPtr deckFromText(const QString& text, const QUrl& fileURL = QUrl::fromLocalFile(QStringLiteral("/talk/talk.md")))
{
    return slideDeckFromText(text, fileURL.adjusted(QUrl::RemoveFilename));
}

} // namespace sm::test
