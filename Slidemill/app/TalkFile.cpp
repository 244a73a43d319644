/*
 * Reads a talk's file into a deck for the commands, after registering the settings defaults and
 * the code highlighter that the reading relies on.
 */
#include "app/TalkFile.h"

#include "document/SourceFile.h"
#include "foundation/RezovadorIdeConfiguration.h"
#include "model/SlideDeckReading.h"
#include "rendering/HighlighterCodeHighlighting.h"

#include <QFileInfo>

namespace sm::app {

SlideDeckPtr readTalk(const QString& path, QString* problem)
{
    // The switches read as the program reads them, and code is highlighted.
    RezovadorIdeConfiguration().registerStandardUserDefaults();
    HighlighterCodeHighlighting::registerSharedHighlighter();
    const SourceFileRead read = readSourceFile(path);
    if (!read.isRead()) {
        *problem = read.problem;
        return nullptr;
    }
    // The closing slash marks a folder: a relative a.png resolves to /talks/a.png against /talks/,
    // but to /a.png against /talks.
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(path).absolutePath() + QLatin1Char('/'));
    return slideDeckFromText(read.text, folder);
}

QUrl talkURL(const QString& path) { return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()); }

} // namespace sm::app
