#pragma once
// What the benchmarks of an open slides window share: opening a talk in its
// window, and drawing every thumbnail before timing starts.

#include "document/Document.h"
#include "document/Presentation.h"
#include "windows/OpenDocuments.h"
#include "windows/SlidesWindowController.h"

#include "EventLoopBenchmarking.h"

#include <QElapsedTimer>
#include <QString>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <vector>

namespace sm::bench {

// The window controller of the talk at the path once its first read is
// done; null when it never opens.
inline SlidesWindowController* openInSlidesWindow(OpenDocuments& documents, const QString& path)
{
    Document* document = documents.openDocumentWithContentsOfURL(QUrl::fromLocalFile(path));
    if (!document || !runUntil([&] { return document->finishedInitialLoad(); }))
        return nullptr;
    return dynamic_cast<SlidesWindowController*>(document->windowController().get());
}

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
