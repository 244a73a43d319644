#pragma once
// What the benchmarks of an open slides window share: opening a talk in its
// window as the program does, and drawing every thumbnail before timing
// starts.

#include "desktop/RecentDocuments.h"
#include "document/Document.h"
#include "document/Presentation.h"
#include "platform/UserDefaults.h"
#include "windows/slides/DocumentController.h"
#include "windows/slides/SlidesWindowController.h"

#include "EventLoopBenchmarking.h"

#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <vector>

namespace sm::bench {

// Talks open in their windows through the program's document controller,
// with settings of their own and the recent files kept nowhere else.
class OpenTalks {
public:
    // The window controller of the talk at the path once its first read is
    // done; null when it never opens.
    SlidesWindowController* open(const QString& path)
    {
        Document* document = m_documents.openDocumentWithContentsOfURL(QUrl::fromLocalFile(path), true);
        if (!document || !runUntil([&] { return document->finishedInitialLoad(); }))
            return nullptr;
        return m_documents.windowControllerForDocument(*document);
    }

private:
    QTemporaryDir m_settingsFolder;
    UserDefaults m_settings{m_settingsFolder.filePath(QStringLiteral("settings.ini"))};
    RecentDocuments m_recentDocuments{m_settings, QString()};
    DocumentController m_documents{m_recentDocuments};
};

// Turns the event loop until every slide's thumbnail has been drawn; false
// when some are still missing after the time. The grid cancels the renders
// of cells it reloads (their slides' assets finishing), and with them a
// request of ours for the same slide: what is still missing is asked again.
inline bool drawEveryThumbnail(Presentation& presentation, int milliseconds = 180000)
{
    // Shared with the callbacks: a slide asked for twice may answer again
    // after this has returned.
    const auto drawn = std::make_shared<std::vector<bool>>(presentation.numberOfSlides(), false);
    QElapsedTimer lastAsked;
    const auto allDrawn = [&] {
        if (std::all_of(drawn->begin(), drawn->end(), [](bool done) { return done; }))
            return true;
        if (!lastAsked.isValid() || lastAsked.elapsed() > 2000) {
            lastAsked.start();
            for (std::size_t i = 0; i < drawn->size(); ++i) {
                if (!(*drawn)[i])
                    presentation.thumbnailForSlideAtIndex(i, [drawn, i](const Image&) { (*drawn)[i] = true; });
            }
        }
        return false;
    };
    return runUntil(allDrawn, milliseconds);
}

} // namespace sm::bench
